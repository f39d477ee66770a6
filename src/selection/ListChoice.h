// A list control as the selection logic sees it: its entries and the selected index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daz {

struct ListChoice {
    std::vector<std::string> items;
    int index = -1;  // -1: nothing selected

    // The selected entry's text, "" when nothing is selected.
    const std::string& Text() const;
    // Selects `i`, or nothing when it is outside the list.
    void SelectIndex(int i);
    // Selects the first entry equal to `text`; false (selection unchanged) when there is none.
    bool SelectText(std::string_view text);
    void Clear();
};

}  // namespace daz
