/*
 * Condenses the outcome of a read into one line of text.
 */
#include "engine/io/JsonReadResult.h"

namespace kiln {

std::string JsonReadResult::Describe() const {
    // After a WrongKind refusal the error already quotes the last field error, so the list is not
    // repeated.
    if (!applied()) {
        return error;
    }
    if (fieldErrors.empty()) {
        return "ok";
    }
    std::string text = "values left out: ";
    for (std::size_t i = 0; i < fieldErrors.size(); ++i) {
        if (i > 0) {
            text += "; ";
        }
        text += fieldErrors[i].ToString();
    }
    return text;
}

}  // namespace kiln
