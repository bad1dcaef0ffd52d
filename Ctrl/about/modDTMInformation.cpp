/*
 * Collects the about data, with GetDTMInformation as the entry. It takes the kernel information
 * from the provider, has BuildVersionText compose the version from registry values, the offline
 * data set and the reported versions, and then loads the icons from the folder BasePath derives.
 * Calls to the provider and the kernel information run inside TryValue or TryStep, so a failing
 * one costs its own part and not the whole record. Version parts that cannot be found appear as
 * question marks.
 */
#include "Ctrl/about/modDTMInformation.h"

#include <vector>

#include "Ctrl/common/TrimText.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/RegularFile.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::modDTMInformation {
namespace {

using text::Trim;

// Empty parts between separators are kept: "81--3" gives "81", "" and "3". An empty text gives no
// parts at all, so the size checks of the callers see it as missing.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Three version fields "aa" "bb" "cccc" from a dotted text, "??" for a missing one.
std::string VersionFields(const std::string& dotted, const char* end) {
  const auto parts = Split(Trim(dotted), '.');
  std::string text = parts.size() > 0 ? ZeroPad(parts[0], 2) : "??";
  text += parts.size() > 1 ? ZeroPad(parts[1], 2) : "??";
  text += parts.size() > 2 ? ZeroPad(parts[2], 4) + end : std::string(4, '?') + end;
  return text;
}

// A file that is missing or cannot be decoded gives a null pixmap, which GetDTMInformation tests
// for.
QPixmap IconFile(const std::string& path) {
  QPixmap picture;
  if (const auto bytes = ReadRegularFile(path)) {
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
  }
  return picture;
}

// Server "TxDevDesc.DDDataModel" in "/nonexistent" gives "/nonexistent/TxDevDesc": the name is cut
// at its last dot, and a name without a dot is used whole.
std::string BasePath(const IKernelInformationPtr& information) {
  const std::string name = TryValue([&] { return information->ServerName(); }).value_or("");
  const std::string path = TryValue([&] { return information->ServerPath(); }).value_or("");
  const auto dot = name.rfind('.');
  return path + "/" + (dot == std::string::npos ? name : name.substr(0, dot));
}

}  // namespace

std::shared_ptr<IGuiContainerInformation> ContainerInformation() {
  return CreateObjectAs<IGuiContainerInformation>(IGuiContainerInformation::kProgId);
}

// Never shortens: "123456" at width 4 stays as it is, so an overlong field widens the version text
// instead of losing digits. An empty text becomes zeros only.
std::string ZeroPad(const std::string& text, std::size_t width) {
  std::string padded = Trim(text);
  if (padded.size() < width) padded.insert(0, width - padded.size(), '0');
  return padded;
}

void BuildVersionText(const IFdtModelProviderPtr& provider, const IKernelInformationPtr& information,
                      DTMInformation& record, std::string& ddVersion) {
  ddVersion.clear();
  record.Version = "H/";
  const std::string serverName = TryValue([&] { return information->ServerName(); }).value_or("");
  const auto container = ContainerInformation();
  const std::string ddKey = std::string(kDtmRegistryKey) + "\\" + container->DDClassSubKey(serverName);
  ddVersion = container->ReadKeyValue(ddKey, "DDVersion", Variant("")).ToString();
  std::string toolVersion = container->ReadKeyValue(ddKey, "SDKVersion", Variant("")).ToString();
  if (ddVersion.empty()) {
    const std::string device = TryValue([&] { return information->DeviceName(); }).value_or("");
    // A device name is one key's name: one that would lead elsewhere in the registry is not looked up.
    if (!device.empty() && device.find('\\') == std::string::npos) {
      ddVersion =
          container->ReadKeyValue(std::string(kFrameComponentsKey) + "\\" + device, "TechnicalDescription", Variant(""))
              .ToString();
      // Brings the frame's notation to the form split below: "131-000480:0003;01-02" becomes
      // "131-000480-0003-01-02".
      for (auto& c : ddVersion) {
        if (c == ':' || c == ';') c = '-';
      }
    }
  }
  // The text before the first dash picks the prefix and is then removed, even when it is not a
  // number. Without a dash, as in "0480", nothing is removed, kind stays 2 and the whole text is
  // the first field.
  int kind = 2;
  if (!ddVersion.empty()) {
    const auto dash = ddVersion.find('-');
    if (dash != std::string::npos) {
      double number = 0;
      if (TryParseNumber(Trim(ddVersion.substr(0, dash)), number)) kind = static_cast<int>(number);
      ddVersion.erase(0, dash + 1);
    }
  }
  record.Version = kind == 81 ? "I/" : kind == 131 ? "P2/" : "H/";
  // Split before the patch step, which appends a display text to ddVersion that would otherwise
  // end up in the last field.
  const auto parts = Split(ddVersion, '-');

  std::string patch;
  bool hasPatch = false;
  // A failure in here is swallowed, so a DTM without a usable offline data set still gets its
  // version text, only without the patch.
  TryStep([&] {
    const auto offline = provider->OfflineComponentsObject();
    const auto definition = DDDefinition::Create(LibraryItem::PatchRev, 0);
    if (!offline || !offline->DDWorkerDB()->ReadObject(definition)) return;
    const auto variable = offline->DDKernelExtension()->ReadVariable(definition);
    if (!variable) return;
    hasPatch = true;
    patch = variable->Value().ToString();
    ddVersion += " ";
    ddVersion += StdCodeCtlCompat::VariableDisplayString(variable);
  });

  record.Version += parts.size() >= 1 ? ZeroPad(parts[0], 6) + "/" : std::string(6, '?') + "/";
  record.Version += parts.size() >= 2 ? ZeroPad(parts[1], 4) + "/" : std::string(4, '?') + "/";
  if (parts.size() >= 4) {
    record.Version += ZeroPad(parts[2], 2) + ZeroPad(parts[3], 2) + (hasPatch ? patch : "") + "S/";
  } else {
    record.Version += std::string(4, '?') + "S/";
  }
  record.Version += VersionFields(TryValue([&] { return information->GetLocalVersion(); }).value_or(""), "-");
  record.Version += VersionFields(TryValue([&] { return provider->LocalVersion(); }).value_or(""), "-");
  // Without an SDKVersion in the registry the library's own version stands in as the last part.
  if (toolVersion.empty()) toolVersion = kControlLibraryVersion;
  record.Version += VersionFields(toolVersion, "");
}

// Without kernel information the record stays untouched and the result is still true, so the
// return value does not tell whether data was found.
bool GetDTMInformation(const IFdtModelProviderPtr& provider, DTMInformation& record) {
  const auto information = TryValue([&] { return provider->InformationObject(); }).value_or(nullptr);
  if (!information) return true;
  BuildVersionText(provider, information, record, record.DDVersion);
  const std::string base = BasePath(information);
  record.DeviceIcon = IconFile(base + "/Device.Ico");
  record.DeviceBigIcon = IconFile(base + "/DeviceBig.Ico");
  // Either size stands in for the other, so an icon is null only when neither file could be
  // loaded.
  if (record.DeviceBigIcon.isNull()) record.DeviceBigIcon = record.DeviceIcon;
  if (record.DeviceIcon.isNull()) record.DeviceIcon = record.DeviceBigIcon;
  record.ManufacturerIcon = IconFile(base + "/Manufacturer.Ico");
  record.ManufacturerBigIcon = IconFile(base + "/ManufacturerBig.Ico");
  if (record.ManufacturerBigIcon.isNull()) record.ManufacturerBigIcon = record.ManufacturerIcon;
  if (record.ManufacturerIcon.isNull()) record.ManufacturerIcon = record.ManufacturerBigIcon;
  record.DeviceName = TryValue([&] { return information->DeviceName(); }).value_or("");
  record.DeviceDescription = TryValue([&] { return information->DeviceDescription(); }).value_or("");
  record.ManufacturerName = TryValue([&] { return information->ManufacturerName(); }).value_or("");
  record.StandardCodePath = ContainerInformation()->ControlLibraryFolder();
  record.DeviceCodePath = base;
  return true;
}

}  // namespace qv::modDTMInformation
