#pragma once
// The names that have scored in one trigger or target. An object's name is its identity (every
// producer numbers what it makes), so this list is how a prop counts each object once. Names compare
// exactly, case and all. A game makes a few dozen names at most, so a linear scan is plenty.
#include <string>
#include <vector>

namespace props {

class nameList {
public:
    std::vector<std::string> names; // in the order they scored

    // Yes when the name has scored here before: the first equal entry answers.
    bool isAgain(const std::string& name) const;
    bool contains(const std::string& name) const { return isAgain(name); }
    void add(const std::string& name) { names.push_back(name); }
    // Takes the name off the list; false when it was not on it.
    bool remove(const std::string& name);
    void clear() { names.clear(); }
    bool empty() const { return names.empty(); }
    int size() const { return static_cast<int>(names.size()); }
};

} // namespace props
