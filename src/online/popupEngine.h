#pragma once
// The one modal message box of the online screens: server errors, connection failures and success
// messages. Its operations are static, so the request cycle and any screen can show it while a scene
// that holds one is on show; its state (objects, the centre button's action) lives as long as that
// scene, so a popup never carries over into the next one.
#include "online/WSModels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <functional>
#include <string>

class popupEngine : public qe::Behaviour {
public:
    using Action = std::function<void()>;

    // Found by name when the scene starts.
    qe::ObjRef panelPopup, bottomLayer, buttonPopupCenter, textPopupTitle, textPopupText,
        textButtonPopupCenter, buttonClose;
    bool open = false;
    Action centreAction;

    static void describe(qe::Describer& d);
    void awake() override;
    void start() override;
    void onDestroy() override;

    // The popup of the scene on show, or null.
    static popupEngine* current();
    static bool isOpen();

    static void showPopup(const ErrorModel& error, bool canClose, Action call);
    // "error" / "errorinternet" / "tryagain", no close button; the button runs `call` (none: it
    // only closes the popup).
    static void connectionError(Action call);
    static void invatedMessage(Action call);
    static void friendMessage(Action call, const std::string& title, const std::string& message);
    static void newGameOpenedMessage(const std::string& message, Action call);
    static void hidePopup();

    void actionYes();
    void actionClose();
};
