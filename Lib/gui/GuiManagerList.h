#pragma once
// The GUI managers of the user-interface thread: each joins the list when it gets a component
// model and leaves it when the model is set to none. A lock or a StopCurrentEditing taken on one
// is passed on to the others; the propagation flag keeps those from passing it on again.

#include <memory>
#include <vector>

namespace qv {

class CDDDTMGUI;

class GuiManagerList {
public:
  // The list of the calling thread.
  static GuiManagerList& OfThisThread();

  // Appends the manager unless it is listed already.
  void Add(std::shared_ptr<CDDDTMGUI> manager);
  // Removes the first entry that is the manager; nothing when it is not listed.
  void Remove(const CDDDTMGUI* manager);
  // The listed managers other than the one given, in list order.
  std::vector<std::shared_ptr<CDDDTMGUI>> Others(const CDDDTMGUI* manager) const;
  std::size_t Count() const noexcept { return managers_.size(); }

  bool Propagating() const noexcept { return propagating_; }

  // Sets the propagation flag for its lifetime (the flag is restored afterwards).
  class Propagation {
  public:
    explicit Propagation(GuiManagerList& list) : list_(list), previous_(list.propagating_) { list.propagating_ = true; }
    ~Propagation() { list_.propagating_ = previous_; }
    Propagation(const Propagation&) = delete;
    Propagation& operator=(const Propagation&) = delete;

  private:
    GuiManagerList& list_;
    bool previous_;
  };

private:
  std::vector<std::shared_ptr<CDDDTMGUI>> managers_;
  bool propagating_ = false;
};

}  // namespace qv
