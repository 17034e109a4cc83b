#pragma once
// The names an enumeration is written with in scene files. Next to the enumeration:
//
//   enum class MoveStyle : int { horizontal = 0, vertical = 1, up = 2 };
//   QE_ENUM_NAMES(MoveStyle, horizontal, vertical, up)
//
// The names are the enumerators' own (the macro spells each one out, so a misspelt name does not
// compile). Such a field reads a name or, as older files have it, the enumerator's number.
#include <cstddef>

namespace qe {

struct EnumName {
    const char* name;
    int value;
};

struct EnumNameList {
    const EnumName* items = nullptr;
    std::size_t count = 0;
    bool numbers = true; // whether the value's number is accepted too
    const EnumName* begin() const { return items; }
    const EnumName* end() const { return items + count; }
};

} // namespace qe

// One {"name", value} per enumerator, by repeated rescanning (up to 64 names).
#define QE_ENUM_PARENS_ ()
#define QE_ENUM_EXPAND_(...)                                                                                 \
    QE_ENUM_EXPAND3_(QE_ENUM_EXPAND3_(QE_ENUM_EXPAND3_(QE_ENUM_EXPAND3_(__VA_ARGS__))))
#define QE_ENUM_EXPAND3_(...)                                                                                \
    QE_ENUM_EXPAND2_(QE_ENUM_EXPAND2_(QE_ENUM_EXPAND2_(QE_ENUM_EXPAND2_(__VA_ARGS__))))
#define QE_ENUM_EXPAND2_(...)                                                                                \
    QE_ENUM_EXPAND1_(QE_ENUM_EXPAND1_(QE_ENUM_EXPAND1_(QE_ENUM_EXPAND1_(__VA_ARGS__))))
#define QE_ENUM_EXPAND1_(...) __VA_ARGS__
#define QE_ENUM_ITEMS_(E, a, ...)                                                                            \
    ::qe::EnumName{#a, static_cast<int>(E::a)},                                                              \
        __VA_OPT__(QE_ENUM_ITEMS_AGAIN_ QE_ENUM_PARENS_(E, __VA_ARGS__))
#define QE_ENUM_ITEMS_AGAIN_() QE_ENUM_ITEMS_

// Found by argument-dependent lookup, so it goes in the enumeration's own namespace.
#define QE_ENUM_NAMES(E, ...)                                                                                \
    inline ::qe::EnumNameList enumNames(E) {                                                                 \
        static constexpr ::qe::EnumName items[] = {QE_ENUM_EXPAND_(QE_ENUM_ITEMS_(E, __VA_ARGS__))};         \
        return {items, sizeof items / sizeof items[0], true};                                                \
    }
