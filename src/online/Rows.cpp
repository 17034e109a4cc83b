/*
 * Builds list rows by copying a template and records the copies in a vector the calling screen
 * keeps, which serves both as the row count for placement and as the record of what to destroy.
 * The child helpers find a row's parts by position and get null for a missing row or index, so the
 * order of a template's children must match the indexes its screen uses.
 */
#include "online/Rows.h"

#include "online/resCharSprites.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"

namespace online {

qe::GameObject* child(qe::GameObject* row, std::size_t i) {
    return row && i < row->children.size() ? row->children[i].get() : nullptr;
}

void childText(qe::GameObject* row, std::size_t i, const std::string& value) {
    qe::setText(child(row, i), value);
}

void childPicture(qe::GameObject* row, std::size_t i, const std::string& picture) {
    qe::setPicture(child(row, i), picture);
}

void childShow(qe::GameObject* row, std::size_t i, bool on) {
    qe::show(child(row, i), on);
}

void onPress(qe::GameObject* button, std::function<void()> fn) {
    if (button && button->button) button->button->addAction("row", std::move(fn));
}

std::string avatar(const qe::ObjRef& charSprites, int index) {
    resCharSprites* s = charSprites ? charSprites->get<resCharSprites>() : nullptr;
    return s ? s->getCharSprite(index) : std::string();
}

qe::GameObject* addRow(qe::Runtime& rt, std::vector<qe::ObjRef>& list, qe::GameObject* source,
                       float spacing) {
    if (!source) return nullptr;
    qe::GameObject* row = rt.instantiate(*source, {}, {});
    if (!row) return nullptr;
    rt.setParent(row, source->parent);
    if (row->rect && source->rect) {
        *row->rect = *source->rect;
        // The count is read before the new row is appended, so the first copy lies exactly on its
        // template. With height 80 and spacing 10, the third copy moves down 2 × 90 = 180.
        row->rect->anchoredPosition.y -=
            static_cast<float>(list.size()) * (source->rect->sizeDelta.y + spacing);
    }
    row->setActive(true);
    list.push_back(row);
    return row;
}

void clearRows(qe::Runtime& rt, std::vector<qe::ObjRef>& list) {
    for (qe::ObjRef& r : list)
        if (qe::GameObject* o = r.get()) rt.destroy(o);
    list.clear();
}

void removeRow(qe::Runtime& rt, std::vector<qe::ObjRef>& list, std::size_t i) {
    if (i >= list.size()) return;
    if (qe::GameObject* o = list[i].get()) rt.destroy(o);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace online
