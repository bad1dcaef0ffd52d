/*
 * Mirrors running operations on the GUI manager's shared stack and sends the same lines to an
 * external tracer. An operation opens its entry with AddStack or AddNamedStack, adds lines to it
 * and ends with ReleaseStack; the destructor folds an entry that is still owned. stackLevel_ is
 * the stack size just after opening, so the entry sits at index stackLevel_ - 1, and values below
 * 2 mean that none is owned.
 */
#include "Lib/gui/CTraceObj.h"

#include "Lib/gui/CDDDTMGUI.h"
#include "Lib/gui/CExtTraceConn.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDExternalTracer.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {
constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kSpareEntries = 32;         // about the deepest nesting of kernel operations
constexpr std::size_t kLargestSpareEntry = 4096;  // a grown entry is given back
}

CTraceObj::CTraceObj(std::shared_ptr<CDDDTMGUI> mainGuiClass, IDDExternalTracerPtr externalTracer)
    : mainGuiClass_(std::move(mainGuiClass)), externalTracer_(std::move(externalTracer)) {}

CTraceObj::~CTraceObj() {
  if (OwnsEntry()) FoldOwnEntry();
}

IDDWorkerDBPtr CTraceObj::Database() const {
  const auto model = mainGuiClass_->ComponentModel();
  return model ? model->DDWorkerDB() : nullptr;
}

void CTraceObj::AddStack(const std::string& Text) {
  if (!OpenEntry()) return;
  mainGuiClass_->Stack().back().Open(Text);
  if (externalTracer_) externalTracer_->AddStack(stackLevel_ - 1, Text);
}

void CTraceObj::AddNamedStack(const char* Name) {
  if (!OpenEntry()) return;
  mainGuiClass_->Stack().back().OpenNamed(Name);
  if (ForwardsToExternalTracer()) externalTracer_->AddStack(stackLevel_ - 1, mainGuiClass_->Stack().back().Text());
}

// A second opening without a release is refused, so one object never holds two entries. On a stack
// of one entry the new one gets stackLevel_ 2 and is reported to the tracer as level 1.
bool CTraceObj::OpenEntry() {
  if (OwnsEntry()) return false;
  auto& stack = mainGuiClass_->Stack();
  auto& spare = mainGuiClass_->SpareEntries();
  if (spare.empty()) {
    stack.emplace_back();
  } else {
    stack.push_back(std::move(spare.back()));
    spare.pop_back();
  }
  stackLevel_ = static_cast<std::int32_t>(stack.size());
  return true;
}

void CTraceObj::TraceStack(const std::string& Text) {
  if (!OwnsEntry()) return;
  // An empty text adds no line; it only puts a break query to the tracer.
  if (Text.empty()) {
    // A connection without a tracer answers every break query with False.
    if (ForwardsToExternalTracer()) {
      TryStep([&] { externalTracer_->TraceStackBreak(stackLevel_ - 1, Database()); });
    }
    return;
  }
  auto& stack = mainGuiClass_->Stack();
  // Releasing a lower entry may have removed this one already; the line then goes to the tracer
  // only.
  if (static_cast<std::size_t>(stackLevel_) <= stack.size()) stack[stackLevel_ - 1].AddLine(Text);
  if (externalTracer_) externalTracer_->TraceStack(stackLevel_ - 1, Text);
}

void CTraceObj::TraceDefinition(const DDDefinitionPtr& Definition, std::int32_t Level) {
  if (!OwnsEntry()) return;
  auto& stack = mainGuiClass_->Stack();
  if (static_cast<std::size_t>(stackLevel_) <= stack.size())
    stack[stackLevel_ - 1].AddDefinitionLine(Definition, Level);
  if (ForwardsToExternalTracer()) {
    externalTracer_->TraceStack(stackLevel_ - 1, TraceStackEntry::DefinitionLine(Definition, Level));
  }
}

void CTraceObj::ReleaseStack(const std::string& Text) {
  if (!OwnsEntry()) return;
  const std::int32_t level = stackLevel_;
  // Reset first, so that an exception from the tracer below cannot make the destructor fold an
  // entry that is gone.
  stackLevel_ = 0;
  auto& stack = mainGuiClass_->Stack();
  auto& spare = mainGuiClass_->SpareEntries();
  // Entries above go too: at level 3 with five entries, the loop removes three and leaves two.
  while (stack.size() >= static_cast<std::size_t>(level)) {
    if (spare.size() < kSpareEntries && stack.back().Capacity() <= kLargestSpareEntry) {
      stack.back().Clear();
      spare.push_back(std::move(stack.back()));
    }
    stack.pop_back();
  }
  if (ForwardsToExternalTracer()) {
    externalTracer_->ReleaseStack(level - 1, Text);
    TryStep([&] { externalTracer_->TraceStackBreak(level - 1, Database()); });
  }
}

void CTraceObj::TraceText(std::int32_t TraceLevel, const std::string& Text) {
  if (!ForwardsToExternalTracer()) return;
  externalTracer_->TraceText(TraceLevel, Text);
  TryStep([&] { externalTracer_->TraceBreak(Database()); });
}

bool CTraceObj::ForwardsToExternalTracer() const {
  if (!externalTracer_) return false;
  const auto& connection = mainGuiClass_->ExternalTracer();
  // A tracer other than the manager's own connection counts as reachable. A null connection also
  // returns here, since externalTracer_ is set.
  if (externalTracer_.get() != static_cast<IDDExternalTracer*>(connection.get())) return true;
  return connection->CheckConnection();
}

std::string CTraceObj::GetStackInformation() const { return mainGuiClass_->StackText(); }

void CTraceObj::FoldOwnEntry() noexcept {
  auto& stack = mainGuiClass_->Stack();
  const auto level = static_cast<std::size_t>(stackLevel_);
  stackLevel_ = 0;
  if (stack.empty()) return;
  // An outermost operation that fails starts the bottom entry afresh, so earlier text does not mix
  // with its path.
  if (level == 2) stack.front().Clear();
  // Works from the top down: at level 3 with four entries, the fourth goes into the third and that
  // into the second, which remains.
  while (stack.size() >= level && stack.size() >= 2) {
    const std::string last = stack.back().Text();
    stack.pop_back();
    stack.back().Append(kCrLf);
    stack.back().Append(last);
  }
}

}  // namespace qv
