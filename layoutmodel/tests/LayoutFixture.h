#pragma once
// A layout model read from a layout and a localized-text document written into a fresh folder,
// with the message boxes and progress messages it sends recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "layoutmodel/GuiXmlModel.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::layout::test {

struct RecordedBox {
  std::string text;
  std::string caption;
};

class MessageBoxRecorder : public ILayoutMessageBox {
public:
  void ShowMessage(const std::string& text, const std::string& caption) override { boxes.push_back({text, caption}); }
  std::vector<RecordedBox> boxes;
};

class ProgressRecorder : public ILayoutProgress {
public:
  void SendProgress(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) override {
    messages.push_back({message, wParam, lParam});
  }
  struct Message {
    std::uint32_t message;
    std::uint32_t wParam;
    std::int32_t lParam;
  };
  std::vector<Message> messages;
};

// The body of a layout document, inside its root element and namespaces.
inline std::string LayoutDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<GUI_LAYOUT xmlns=\"urn:quorvane:gui-layout\" xmlns:tq=\"urn:quorvane:gui-layout\"\n"
         "            xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
         body + "\n</GUI_LAYOUT>\n";
}

// The body of a localized-text document (LANG elements).
inline std::string TextsDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\">\n" + body +
         "\n</LANGUAGE_SUPPORT>\n";
}

// A function 1 that shows module M.
inline const char* kOneModule = "<FUNCTION_ID ID=\"1\"><MODULE MOD_REF=\"M\"/></FUNCTION_ID>";

class LayoutFixture : public ::testing::Test {
protected:
  void SetUp() override {
    model_ = std::make_shared<GuiXmlModel>();
    model_->SetMessageBox(boxes_);
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  // Writes both documents and initialises the model with function 1 and language "en".
  HRESULT Load(const std::string& layoutBody, const std::string& textsBody = {}, const std::string& lang = "en",
               std::int32_t function = 1) {
    Write("layout.xml", LayoutDocument(layoutBody));
    Write("texts.xml", TextsDocument(textsBody));
    return model_->Initialize(folder_.string(), "layout.xml", "texts.xml", lang, function, progress_);
  }
  CDDParserXML& Model() { return model_->Model(); }
  std::string Dir() const { return folder_.string() + "/"; }

  qv::testing::TempFolder temp_{"layoutmodel"};
  const std::filesystem::path folder_ = temp_.Path();
  std::shared_ptr<GuiXmlModel> model_;
  std::shared_ptr<MessageBoxRecorder> boxes_ = std::make_shared<MessageBoxRecorder>();
  std::shared_ptr<ProgressRecorder> progress_ = std::make_shared<ProgressRecorder>();
};

}  // namespace qv::layout::test
