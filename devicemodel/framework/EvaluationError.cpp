#include "devicemodel/framework/EvaluationError.h"

#include <cstdio>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "platform/com/errors/ComError.h"

namespace qv {

std::string_view SourcePath(DDSource source) {
  switch (source) {
    case DDSource::Main:
      return R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";
    case DDSource::Commands:
      return "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602commands.dd";
    case DDSource::Methods:
      return "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602methods.dd";
    case DDSource::Relations:
      return "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602relations.dd";
    case DDSource::MenusBasic:
      return "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602menus_basic.dd";
    case DDSource::Universal:
      return R"(00\\02\\0702\\Univ7.ddl)";
    case DDSource::CommonPractice:
      return R"(00\\03\\0902\\Common9.ddl)";
    case DDSource::CommandsFile:
      return "5B7E0602commands.dd";
  }
  return {};
}

std::string EvaluationMessage(const SourcePosition& position, std::string_view text) {
  char place[40];
  std::snprintf(place, sizeof place, ":%4d,%3d: ", position.line, position.column);
  std::string message(SourcePath(position.source));
  message += place;
  message += text;
  return message;
}

void ReportEvaluationError(const IDDComponentsPtr& ComponentModel, const std::string& message) {
  if (!ComponentModel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto gui = ComponentModel->DDGUI();
  if (!gui) RaiseVbError(VbErrorCode::ObjectNotSet);
  gui->EvaluationError(message);
}

void ReportEvaluationError(const IDDComponentsPtr& ComponentModel, const SourcePosition& position,
                           std::string_view text) {
  ReportEvaluationError(ComponentModel, EvaluationMessage(position, text));
}

}  // namespace qv
