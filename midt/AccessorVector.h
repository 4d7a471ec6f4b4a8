// The accessors of a builder with a variable number of inputs, one per source in the order
// given; deleted with the vector.
#ifndef MIDT_ACCESSORVECTOR_H
#define MIDT_ACCESSORVECTOR_H

#include <cstddef>
#include <memory>
#include <vector>

namespace midt {

class DependencyEnabledInterface;

template <typename Accessor>
class AccessorVector {
 public:
  AccessorVector() = default;
  // One accessor per recruiter, in order; a failure removes the accessors (and edges) made so far.
  template <typename Recruiter>
  AccessorVector(DependencyEnabledInterface* builder, const std::vector<Recruiter*>& recruiters) {
    accessors.reserve(recruiters.size());
    for (Recruiter* recruiter : recruiters) add(builder, *recruiter);
  }
  AccessorVector(const AccessorVector&) = delete;
  AccessorVector& operator=(const AccessorVector&) = delete;
  // The accessors last made first, as members of a builder go.
  ~AccessorVector() {
    while (!accessors.empty()) accessors.pop_back();
  }

  template <typename Recruiter>
  Accessor& add(DependencyEnabledInterface* builder, Recruiter& recruiter) {
    accessors.reserve(accessors.size() + 1);
    accessors.emplace_back(new Accessor(builder, recruiter));
    return *accessors.back();
  }

  std::size_t size() const noexcept { return accessors.size(); }
  bool empty() const noexcept { return accessors.empty(); }
  Accessor& operator[](std::size_t index) { return *accessors[index]; }
  // Throws std::out_of_range past the end.
  Accessor& at(std::size_t index) { return *accessors.at(index); }

 private:
  std::vector<std::unique_ptr<Accessor> > accessors;
};

}  // namespace midt

#endif
