/*
 * Runs a shop panel whose spendable amount is derived, not stored: the lifetime total minus the
 * prices of the owned items. Starting reads the stored flags into _shopBuyed, works out bucksShop
 * from them, then paints the buttons, which depend on both. A purchase changes those two in
 * memory, repaints the buttons and stores only the flags, so the next start arrives at the same
 * balance. A refusal leaves them alone and shows a message that hides itself after a delay.
 */
#include "shop/shopEngine.h"

#include "i18n/languageManager.h"
#include "menus/mainEngine.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Text.h"
#include "run/DashList.h"
#include "run/utilityEngine.h"
#include "scene/soundsEngine.h"

#include <climits>

namespace {

// Null when no runtime is active; the ownership then reads as an empty list and saving does
// nothing.
qe::SettingsStore* store() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings.get() : nullptr;
}

bool isItem(int i) {
    return i >= 0 && i < shopEngine::itemCount;
}

} // namespace

void shopEngine::describe(qe::Describer& d) {
    d.field("_btnShops", &shopEngine::_btnShops);
    d.field("_textAllScore", &shopEngine::_textAllScore);
    d.field("_textShopScore", &shopEngine::_textShopScore);
    d.field("_white", &shopEngine::_white);
    d.field("_gray", &shopEngine::_gray);
    d.field("_affordable", &shopEngine::_affordable);
    d.field("_textRefused", &shopEngine::_textRefused);
    d.field("refusedSeconds", &shopEngine::refusedSeconds);
    d.action("actionShop", &shopEngine::actionShop);
}

void shopEngine::start() {
    // A mismatch is only logged: paint() skips an item without a button, and a surplus button is
    // never painted from here.
    if (static_cast<int>(_btnShops.size()) != itemCount)
        qe::logLine("SS! shopEngine: " + qe::formatInt(static_cast<long long>(_btnShops.size())) +
                    " item buttons, the shop sells " + qe::formatInt(itemCount));
    // Must come before makeDisableColor(), which colours by the flags and the balance set here.
    setShopScore();
    makeDisableColor();
    if (qe::GameObject* r = _textRefused.get()) r->setActive(false);
}

void shopEngine::setShopScore() {
    int total = utilityEngine::getGameBucks();
    mainEngine::showAmount(_textAllScore, total);
    long long spendable = total;
    // Cleared first, so items beyond the end of a short stored list count as not owned.
    _shopBuyed.fill(0);
    std::vector<std::string> pieces = getGAMEBUCKSSHOP();
    for (int k = 0; k < static_cast<int>(pieces.size()) && k < itemCount; ++k) {
        _shopBuyed[k] = getInt(pieces[k]);
        // With a total of 40000 and a list starting "1-1-0", 10000 and 25000 come off and 5000 is
        // left. Any flag other than 1 costs nothing and counts as not owned.
        if (_shopBuyed[k] == 1) spendable -= _shopBuyedBucks[k];
    }
    // A hand-edited list can own more than the total pays for; the amount then reads below zero
    // and every purchase is refused until more is won.
    bucksShop = static_cast<int>(spendable < INT_MIN ? INT_MIN : spendable);
    showSpendable();
}

void shopEngine::showSpendable() {
    mainEngine::showAmount(_textShopScore, bucksShop);
}

void shopEngine::makeDisableColor() {
    for (int k = 0; k < itemCount; ++k) {
        if (_shopBuyed[k] == 1)
            makeWhite(k);
        else if (canAfford(k))
            paint(k, _affordable, false);
        else
            makeGray(k);
    }
}

bool shopEngine::canAfford(int i) const {
    // The range check comes first because paint() is bounded by the number of buttons, not by the
    // size of these arrays.
    return isItem(i) && _shopBuyed[i] != 1 && bucksShop >= _shopBuyedBucks[i];
}

void shopEngine::makeWhite(int i) {
    paint(i, _white, true);
}

void shopEngine::makeGray(int i) {
    paint(i, _gray, false);
}

void shopEngine::paint(int i, qe::Color c, bool owned) {
    if (i < 0 || i >= static_cast<int>(_btnShops.size())) return;
    qe::GameObject* b = _btnShops[i].get();
    if (!b || !b->button) return;
    // Every state the same colour, so an item reads the same under the pointer as at rest.
    b->button->normalColor = c;
    b->button->highlightedColor = c;
    b->button->pressedColor = c;
    b->button->selectedColor = c;
    b->button->disabledColor = c;
    // The tick badge on an owned tile, where the scene gives the tile one.
    if (qe::GameObject* badge = b->child("Owned")) badge->setActive(owned);
    if (qe::GameObject* badge = b->child("Afford")) badge->setActive(canAfford(i));
}

void shopEngine::actionShop(int i) {
    if (!isItem(i)) {
        qe::logLine("SS! shopEngine: no item " + qe::formatInt(i));
        return;
    }
    if (_shopBuyed[i] == 1) return;
    // An exact balance is enough to buy.
    if (bucksShop < _shopBuyedBucks[i]) {
        makeGray(i);
        playSound(false);
        refuse(i);
        return;
    }
    _shopBuyed[i] = 1;
    // Lowered before the display and colours are refreshed, since both read it: buying the 25000
    // item with 30000 leaves 5000, so the 10000 item turns gray.
    bucksShop -= _shopBuyedBucks[i];
    showSpendable();
    makeDisableColor(); // what is left may no longer pay for the others
    saveGAMEBUCKSSHOP();
    playSound(true);
}

std::string shopEngine::refusal(long long missing) {
    languageManager* lang = languageManager::Instance();
    std::string text = lang ? lang->GetText("shopneedmore") : std::string();
    const std::size_t at = text.find("{0}");
    // Only the first placeholder is filled, 3 being its length; a text without one is returned
    // unchanged.
    if (at != std::string::npos) text.replace(at, 3, mainEngine::formatBucks(missing));
    return text;
}

void shopEngine::refuse(int i) {
    qe::GameObject* label = _textRefused.get();
    if (!label) return;
    // The label itself, or a plate whose child holds the words.
    qe::GameObject* words = label->text ? label : nullptr;
    for (auto& c : label->children)
        if (!words && c->text) words = c.get();
    if (!words) return;
    // Widened before subtracting, because bucksShop can be as low as INT_MIN and the difference
    // would overflow an int.
    words->text->value = refusal(static_cast<long long>(_shopBuyedBucks[i]) - bucksShop);
    label->setActive(true);
    // Each refusal takes a new number, so an older timer cannot hide a newer message. With
    // refusals at 0 and 1 seconds and a 2.5 second delay, the timer at 2.5 finds a later number
    // and does nothing; the one at 3.5 hides the label.
    const int mine = ++refusals;
    invoke(refusedSeconds, [this, mine] {
        if (mine != refusals) return;
        if (qe::GameObject* l = _textRefused.get()) l->setActive(false);
    });
}

std::vector<std::string> shopEngine::getGAMEBUCKSSHOP() const {
    std::vector<std::string> pieces;
    qe::SettingsStore* s = store();
    std::string text = s ? s->getString(settingKeys::gameBucksShop) : std::string();
    std::size_t from = 0;
    for (;;) {
        std::size_t dash = text.find('-', from);
        // Empty pieces are kept so that positions still match items: "1--1" gives "1", "" and "1",
        // and an empty text gives one empty piece.
        pieces.push_back(text.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    return pieces;
}

void shopEngine::saveGAMEBUCKSSHOP() {
    qe::SettingsStore* s = store();
    if (!s) return;
    s->setString(settingKeys::gameBucksShop, writeDashList(_shopBuyed));
    s->flush();
}

int shopEngine::getInt(const std::string& value) {
    long long v = 0;
    // The range is checked before narrowing, so "3000000000" becomes 0, not owned, instead of a
    // wrapped number.
    if (!qe::parseInt(value, v) || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

void shopEngine::playSound(bool valid) {
    soundsEngine* s = soundsEngine::Instance();
    if (!s) return;
    if (valid)
        s->PlayValidSound();
    else
        s->PlayInValidSound();
}
