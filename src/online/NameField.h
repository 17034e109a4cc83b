#pragma once
// The typed-name panels of the multiplayer home (the name change, the invitation): a text input
// with a placeholder and a character limit, typed on the desktop keyboard while its panel is open.
#include "platform/ui/UiRefs.h"

#include <string>

namespace online {

struct NameField {
    qe::ObjRef panel, field;
    bool keyboard = false; // the keyboard is taking the typed text

    void setUp(const std::string& placeholder, int limit) const {
        qe::show(panel, false);
        if (qe::TextInput* in = qe::inputOf(field)) {
            in->placeholder = placeholder;
            in->characterLimit = limit;
        }
    }
    // Opening starts from an empty text with the focus in the field.
    void open(bool isOpen) {
        qe::show(panel, isOpen);
        qe::TextInput* in = qe::inputOf(field);
        if (!in) return;
        if (!isOpen) return keyboardOff();
        in->setText("");
        in->focused = true;
        keyboard = true;
    }
    std::string typed() const {
        qe::TextInput* in = qe::inputOf(field);
        return in ? in->text : std::string();
    }
    // Clears the text, closes the panel and the keyboard.
    void close() {
        if (qe::TextInput* in = qe::inputOf(field)) in->setText("");
        qe::show(panel, false);
        keyboardOff();
    }
    void keyboardOff() {
        if (qe::TextInput* in = qe::inputOf(field)) in->focused = false;
        keyboard = false;
    }
};

} // namespace online
