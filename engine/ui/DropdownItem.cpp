/*
 * Passes a click on to the drop-down it was bound to: a negative index hides the list, others
 * choose that option.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace kiln::ui {

void DropdownItem::Bind(Dropdown& dropdown, int index) {
    dropdown_ = dropdown;
    index_ = index;
}

void DropdownItem::OnPointerClick(PointerEventData& /*event*/) {
    Dropdown* dropdown = dropdown_.get();
    if (dropdown == nullptr) {
        return;
    }
    if (index_ < 0) {
        dropdown->Hide();
        return;
    }
    dropdown->Choose(index_);
}

}  // namespace kiln::ui
