/*
 * Keeps a registry tree in memory, optionally backed by a file that other processes may change
 * too. Each read locks the mutex and calls RefreshLocked, which reads the file again only when its
 * identity, size or times differ. Each change goes through Mutate: it takes the file lock,
 * refreshes, keeps a backup tree, runs the edit, and then saves or restores. Functions whose names
 * end in Locked expect the mutex to be held already. An empty file path means a hive that lives in
 * memory only.
 */
#include "platform/registry/RegistryHive.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "platform/terminaltext/TerminalText.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/files/FileLock.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegFileFormat.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryNode.h"

namespace qv {
namespace {

const char* const kSource = kRegistryErrorSource;
constexpr auto kLockTimeout = std::chrono::seconds(10);

[[noreturn]] void RaiseKeyNotFound(const RegistryKeyPath& path) {
  throw ComError(HRESULT_ERROR_FILE_NOT_FOUND, kSource, "Registry key \"" + path.Text() + "\" not found");
}

[[noreturn]] void RaiseValueNotFound(const RegistryKeyPath& path, std::string_view name) {
  if (name.empty()) {
    throw ComError(HRESULT_ERROR_FILE_NOT_FOUND, kSource,
                   "The default value of registry key \"" + path.Text() + "\" is not set");
  }
  throw ComError(HRESULT_ERROR_FILE_NOT_FOUND, kSource,
                 "Registry value \"" + std::string(name) + "\" not found in key \"" + path.Text() + "\"");
}

// Joins both fields so that times compare as one number: 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// The identity, size and times of an existing file (RegistryHive::FileState, which is private).
template <class State>
State FileStateOf(const struct stat& info) {
  State state;
  state.exists = true;
  state.device = info.st_dev;
  state.inode = info.st_ino;
  state.size = info.st_size;
  state.mtimeNs = Nanoseconds(info.st_mtim);
  // The change time also moves when a program sets the modification time back, so a rewrite of
  // equal size is still noticed.
  state.ctimeNs = Nanoseconds(info.st_ctim);
  return state;
}

std::mutex& DefaultMutex() {
  static std::mutex mutex;
  return mutex;
}

// Gives a reference to the shared slot itself, so callers must hold DefaultMutex for as long as
// they use it.
std::shared_ptr<RegistryHive>& DefaultHive() {
  static std::shared_ptr<RegistryHive> hive;
  return hive;
}

void CreateFolderOf(const std::string& filePath, const std::string& shownPath) {
  const auto folder = std::filesystem::path(filePath).parent_path();
  // A bare file name has no folder part and lies in the working directory, so there is nothing to
  // create.
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw HiveSystemError(shownPath, error.value());
}

}  // namespace

std::shared_ptr<RegistryHive> RegistryHive::InMemory() { return std::make_shared<RegistryHive>(Private{}, std::string()); }

// An empty name is refused because it would silently give a hive in memory. The file itself is not
// touched until the first read or change.
std::shared_ptr<RegistryHive> RegistryHive::FromFile(std::string filePath) {
  if (filePath.empty()) throw ComError(E_INVALIDARG, kSource, "The registry file name is empty");
  return std::make_shared<RegistryHive>(Private{}, std::move(filePath));
}

// For a file the user has named: its folder is checked now, and clearing makesFolder_ stops a
// later change from creating one.
std::shared_ptr<RegistryHive> RegistryHive::FromNamedFile(std::string filePath) {
  auto hive = FromFile(std::move(filePath));
  const std::string target = HiveTargetPath(hive->filePath_);
  CheckKeptFileFolder(target, HiveFileName(hive->ShownPath(target)), E_INVALIDARG);
  hive->makesFolder_ = false;
  return hive;
}

std::shared_ptr<RegistryHive> RegistryHive::Default() {
  std::lock_guard lock(DefaultMutex());
  auto& hive = DefaultHive();
  // If finding the path raises, the slot stays empty and the next call tries again.
  if (!hive) hive = FromFile(DefaultFilePath());
  return hive;
}

// Passing null makes the next Default() build the hive afresh. Those who hold the old hive keep it
// alive through their own pointer.
void RegistryHive::SetDefault(std::shared_ptr<RegistryHive> hive) {
  std::lock_guard lock(DefaultMutex());
  DefaultHive() = std::move(hive);
}

std::string RegistryHive::DefaultFilePath() {
  if (const char* path = std::getenv("QUORVANE_REGISTRY")) {
    // Set, it names the hive; set empty (or to blanks) it names none, which is no licence to take another.
    if (std::string_view(path).find_first_not_of(" \t") == std::string_view::npos) {
      throw ComError(E_INVALIDARG, kSource, "QUORVANE_REGISTRY is empty: it names no registry hive");
    }
    return path;
  }
  std::string config;
  // A relative XDG_CONFIG_HOME is ignored in favour of the home folder. With HOME=/home/u the
  // result is /home/u/.config/quorvane/registry.reg.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else {
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
      home = env;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
      home = entry->pw_dir;
    }
    config = home + "/.config";
  }
  return config + "/quorvane/registry.reg";
}

// The Private argument steers creation through the factories, which return shared pointers;
// shared_from_this in OpenKey and CreateKey depends on that.
RegistryHive::RegistryHive(Private, std::string filePath)
    : filePath_(std::move(filePath)), tree_(std::make_unique<RegistryTree>()) {}

RegistryHive::~RegistryHive() = default;

// ---- reading --------------------------------------------------------------------------------

void RegistryHive::RefreshLocked() {
  // During a change the tree holds unsaved edits that reading the file again would discard.
  // BeginChangeLocked therefore refreshes before it raises the depth.
  if (filePath_.empty() || changeDepth_ > 0) return;

  std::optional<HiveFileContents> contents;
  std::string shown = filePath_;
  bool unchanged = false;
  try {
    const std::string target = HiveTargetPath(filePath_);
    shown = ShownPath(target);
    // The file as last read (same identity, size and times) is not read again.
    const auto status = HiveFileStatus(target, shown);
    unchanged = status && loaded_ && *loaded_ == FileStateOf<FileState>(*status);
    if (!unchanged) contents = ReadHiveFile(target, shown);
  } catch (const ComError& error) {
    // Forgetting the state makes the next access try the file again, as the cause may have gone by
    // then.
    loaded_.reset();
    loadError_ = error;
    throw;
  }
  if (unchanged) {
    // A file that failed to parse and has not changed since raises the same error again without
    // being parsed anew.
    if (loadError_) throw *loadError_;
    return;
  }
  if (!contents) {
    // A missing file is an empty registry and no error. The tree is replaced only when the file
    // was not already known to be missing.
    const FileState missing;
    if (!loaded_ || !(*loaded_ == missing)) {
      tree_ = std::make_unique<RegistryTree>();
      loaded_ = missing;
      loadError_.reset();
    }
    return;
  }

  // Uses the status returned with the text, not the earlier one, because the file may have been
  // replaced between the two calls.
  const auto state = FileStateOf<FileState>(contents->info);
  if (loaded_ && *loaded_ == state) {
    if (loadError_) throw *loadError_;
    return;
  }
  // Parsing goes into a separate tree, so a malformed file leaves tree_ as it was and not half
  // filled.
  auto tree = std::make_unique<RegistryTree>();
  try {
    ReadRegFile(contents->text, *tree, "registry hive " + TerminalText(shown));
  } catch (const ComError& error) {
    // The state of the bad file is remembered along with its error, so it is not parsed again
    // until it changes.
    loaded_ = state;
    loadError_ = error;
    throw;
  }
  tree_ = std::move(tree);
  loaded_ = state;
  loadError_.reset();
}

// Adds the link's target when there is one, as in "/a/link (/b/real.reg)".
std::string RegistryHive::ShownPath(const std::string& target) const {
  return target == filePath_ ? filePath_ : filePath_ + " (" + target + ")";
}

bool RegistryHive::KeyExists(std::string_view path) { return KeyExists(RegistryKeyPath::Parse(path)); }

bool RegistryHive::KeyExists(const RegistryKeyPath& path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  return tree_->Find(path) != nullptr;
}

RegistryKey RegistryHive::OpenKey(std::string_view path) { return OpenKey(RegistryKeyPath::Parse(path)); }

RegistryKey RegistryHive::OpenKey(const RegistryKeyPath& path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  if (!tree_->Find(path)) RaiseKeyNotFound(path);
  // The returned key holds a shared pointer to the hive and so keeps it alive.
  return RegistryKey(shared_from_this(), tree_->StoredPath(path));
}

std::vector<RegistryValue> RegistryHive::Values(std::string_view path) { return Values(RegistryKeyPath::Parse(path)); }

std::vector<RegistryValue> RegistryHive::Values(const RegistryKeyPath& path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const RegistryNode* node = tree_->Find(path);
  if (!node) RaiseKeyNotFound(path);
  // Returns a copy, which stays valid after the mutex is released and the tree is replaced.
  return node->Values();
}

RegistryValue RegistryHive::Value(std::string_view path, std::string_view name) {
  return Value(RegistryKeyPath::Parse(path), name);
}

RegistryValue RegistryHive::Value(const RegistryKeyPath& path, std::string_view name) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const RegistryNode* node = tree_->Find(path);
  if (!node) RaiseKeyNotFound(path);
  const RegistryValue* value = node->FindValue(name);
  if (!value) RaiseValueNotFound(tree_->StoredPath(path), name);
  return *value;
}

// A missing key and a missing value both give nullopt, but a hive file that cannot be read still
// raises.
std::optional<RegistryValue> RegistryHive::FindValue(const RegistryKeyPath& path, std::string_view name) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const RegistryNode* node = tree_->Find(path);
  const RegistryValue* value = node ? node->FindValue(name) : nullptr;
  if (!value) return std::nullopt;
  return *value;
}

std::vector<std::string> RegistryHive::SubKeyNames(std::string_view path) {
  return SubKeyNames(RegistryKeyPath::Parse(path));
}

std::vector<std::string> RegistryHive::SubKeyNames(const RegistryKeyPath& path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  const RegistryNode* node = tree_->Find(path);
  if (!node) RaiseKeyNotFound(path);
  std::vector<std::string> names;
  names.reserve(node->Children().size());
  for (const auto& [key, child] : node->Children()) names.push_back(child->Name());
  return names;
}

RegistryKeyPath RegistryHive::StoredPath(const RegistryKeyPath& path) {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  return tree_->StoredPath(path);
}

std::string RegistryHive::Text() {
  std::lock_guard lock(mutex_);
  RefreshLocked();
  return WriteRegFile(*tree_);
}

// ---- writing --------------------------------------------------------------------------------

void RegistryHive::BeginChangeLocked() {
  // A change inside another, such as SetValue within Update, only raises the depth; the outermost
  // one owns the lock and the backup.
  if (changeDepth_ > 0) {
    ++changeDepth_;
    return;
  }
  if (!filePath_.empty()) {
    const std::string target = HiveTargetPath(filePath_);
    const std::string shown = ShownPath(target);
    HiveFileStatus(target, shown);  // refuses a device, FIFO or folder before anything is created
    if (makesFolder_) CreateFolderOf(target, shown);
    // The lock comes before the refresh, so the edit starts from the newest contents and no other
    // holder of the lock can write between this read and the save.
    lock_ = std::make_unique<FileLock>(target, HiveFileName(shown), kLockTimeout, lockWake_);
    // If the refresh raises, no change has begun and EndChangeLocked will not run, so the lock has
    // to be released here.
    const ScopeFailure unlock([this] { lock_.reset(); });
    RefreshLocked();
  }
  // A full copy serves two purposes: restoring the tree after a failure, and letting SaveLocked
  // see whether anything changed.
  backup_ = std::make_unique<RegistryTree>(*tree_);
  changeDepth_ = 1;
}

void RegistryHive::EndChangeLocked(bool commit) {
  // Inner changes only lower the depth. At the outermost one it reaches 0 before the save, which
  // tells the guard in Mutate that a failed save needs no second undo.
  if (--changeDepth_ > 0) return;
  auto releaseLock = [this] { lock_.reset(); };
  if (!commit) {
    tree_ = std::move(backup_);
    releaseLock();
    return;
  }
  {
    const ScopeFailure undo([&] {
      tree_ = std::move(backup_);
      releaseLock();
    });
    SaveLocked();
  }
  // The backup must last until the save is done, because SaveLocked compares against it.
  backup_.reset();
  releaseLock();
}

void RegistryHive::SaveLocked() {
  if (filePath_.empty()) return;
  const std::string text = WriteRegFile(*tree_);
  if (backup_ && text == WriteRegFile(*backup_)) return;  // nothing changed: the file stays as it is

  const std::string target = HiveTargetPath(filePath_);
  // Checked only after the comparison above, so a change without effect does not fail here on a
  // read-only file.
  CheckHiveWritable(target, ShownPath(target));
  ReplaceHiveFile(target, ShownPath(target), text);

  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    // Remembers the file just written, so the next read does not load the hive's own save again.
    // If its status cannot be had, that read loads the file anew.
    loaded_ = FileStateOf<FileState>(info);
  } else {
    loaded_.reset();
  }
  loadError_.reset();
}

template <class Edit>
auto RegistryHive::Mutate(Edit&& edit) -> decltype(edit()) {
  std::lock_guard lock(mutex_);
  BeginChangeLocked();
  // A failed edit is undone; a failed save has already undone the change and released the lock.
  const ScopeFailure undo([this] {
    if (changeDepth_ > 0) EndChangeLocked(false);
  });
  // A void result cannot be stored in a variable, hence the separate branch.
  if constexpr (std::is_void_v<decltype(edit())>) {
    edit();
    EndChangeLocked(true);
  } else {
    // The result is kept until the save has succeeded; if saving raises, the caller gets the
    // exception instead.
    auto result = edit();
    EndChangeLocked(true);
    return result;
  }
}

// Groups several edits under one lock and one save. An exception that leaves edits undoes them
// all.
void RegistryHive::Update(const std::function<void()>& edits) { Mutate([&] { edits(); }); }

RegistryKey RegistryHive::CreateKey(std::string_view path) { return CreateKey(RegistryKeyPath::Parse(path)); }

RegistryKey RegistryHive::CreateKey(const RegistryKeyPath& path) {
  Mutate([&] { tree_->FindOrCreate(path); });
  std::lock_guard lock(mutex_);
  return RegistryKey(shared_from_this(), tree_->StoredPath(path));
}

void RegistryHive::SetValue(const RegistryKeyPath& path, RegistryValue value) {
  // Checked before Mutate so that a bad name raises without the file lock being taken or a key
  // being created.
  CheckRegistryValueName(value.Name());
  Mutate([&] { tree_->FindOrCreate(path).SetValue(std::move(value)); });
}

void RegistryHive::SetString(std::string_view path, const std::string& name, const std::string& text) {
  SetValue(RegistryKeyPath::Parse(path), RegistryValue::String(name, text));
}

void RegistryHive::SetDword(std::string_view path, const std::string& name, std::uint32_t value) {
  SetValue(RegistryKeyPath::Parse(path), RegistryValue::Dword(name, value));
}

bool RegistryHive::DeleteValue(std::string_view path, std::string_view name) {
  return DeleteValue(RegistryKeyPath::Parse(path), name);
}

bool RegistryHive::DeleteValue(const RegistryKeyPath& path, std::string_view name) {
  // A missing key or value gives false. The tree's text is then the same as before, and the file
  // is not rewritten.
  return Mutate([&] {
    RegistryNode* node = tree_->Find(path);
    return node != nullptr && node->RemoveValue(name);
  });
}

bool RegistryHive::DeleteKeyTree(std::string_view path) { return DeleteKeyTree(RegistryKeyPath::Parse(path)); }

bool RegistryHive::DeleteKeyTree(const RegistryKeyPath& path) {
  return Mutate([&] { return tree_->Remove(path); });
}

void RegistryHive::Import(std::string_view regFileText) {
  // The text is parsed before the change begins, so malformed input leaves the hive untouched. The
  // new tree replaces the old one entirely: keys that the text does not contain are gone
  // afterwards.
  auto tree = std::make_unique<RegistryTree>();
  ReadRegFile(regFileText, *tree, "imported registry text");
  Mutate([&] { tree_ = std::move(tree); });
}

}  // namespace qv
