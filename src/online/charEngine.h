#pragma once
// The avatar picker of the multiplayer home: arrows step through the avatars (wrapping at both
// ends), the choose button sends "wsNewChar", and a confirmed choice becomes the cached avatar and
// the home screen's picture at once.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class charEngine : public qe::Behaviour {
public:
    qe::ObjRef panelNewChar, panelWsLoading, charSprites, imageWsMainUserChar, imageNewChar, btnNewChar,
        btnNewCharText, textPage, textInfo, textTotalPoint;
    int current = 0;
    int maxCharLength = 50;
    std::vector<std::string> sprites;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    void actionNewCharPanel(bool isOpen);
    void navigation(int step);
    void actionNewChar();

private:
    int count() const { return sprites.empty() ? maxCharLength : static_cast<int>(sprites.size()); }
    void draw();
    void onReply(const std::string& body, int chosen);
};
