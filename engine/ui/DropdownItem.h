#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace kiln::ui {

class Dropdown;

// A row of an open drop-down's list (index 0 and up), or the screen-wide blocker under the list (index
// -1), which closes the list without a choice.
class DropdownItem : public UiBehaviour, public PointerHandler {
public:
    void Bind(Dropdown& dropdown, int index);
    int index() const { return index_; }

    // It takes presses too, so that the drop-down it hangs under does not.
    unsigned pointerEvents() const override { return kDown | kClick; }
    void OnPointerClick(PointerEventData& event) override;

private:
    Ref<Dropdown> dropdown_;
    int index_ = -1;
};

}  // namespace kiln::ui
