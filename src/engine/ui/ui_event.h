#pragma once
// A list of listeners invoked together (button clicks, value changes).
#include <functional>
#include <utility>
#include <vector>

namespace cw {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Listeners added or removed while invoking take effect from the next call.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.second) l.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int next_ = 1;
};

}  // namespace cw
