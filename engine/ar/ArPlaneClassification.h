/*
 * Names the kinds and facings of detected planes, and turns a kind into text.
 */
#pragma once

#include <string_view>

namespace kiln {

// What a detected plane is.
enum class ArPlaneClassification { None, Floor, Table, Seat, Wall, Ceiling };

// Which way a plane faces.
enum class ArPlaneAlignment { None, HorizontalUp, HorizontalDown, Vertical };

inline std::string_view ArPlaneClassificationName(ArPlaneClassification c) {
    // With no default case, a compiler can warn when a new enumerator lacks a name. None and
    // values outside the enumeration both give "None".
    switch (c) {
        case ArPlaneClassification::Floor:
            return "Floor";
        case ArPlaneClassification::Table:
            return "Table";
        case ArPlaneClassification::Seat:
            return "Seat";
        case ArPlaneClassification::Wall:
            return "Wall";
        case ArPlaneClassification::Ceiling:
            return "Ceiling";
        case ArPlaneClassification::None:
            break;
    }
    return "None";
}

}  // namespace kiln
