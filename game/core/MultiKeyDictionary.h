#pragma once
#include <unordered_map>

namespace game {

// A dictionary from T1 to an inner dictionary from T2 to T3. The indexer adds an empty
// inner dictionary for a missing first key.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    using Inner = std::unordered_map<T2, T3>;
    using std::unordered_map<T1, Inner>::unordered_map;

    bool ContainsKey(const T1& key1) const { return this->find(key1) != this->end(); }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.find(key2) != it->second.end();
    }
};

}  // namespace game
