#include "selection/ListChoice.h"

namespace daz {

const std::string& ListChoice::Text() const {
    static const std::string kEmpty;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)]
                                                                : kEmpty;
}

void ListChoice::SelectIndex(int i) {
    index = i >= 0 && i < static_cast<int>(items.size()) ? i : -1;
}

bool ListChoice::SelectText(std::string_view text) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void ListChoice::Clear() {
    items.clear();
    index = -1;
}

}  // namespace daz
