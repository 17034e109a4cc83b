INK = "#1d3557"; WHITE = "#ffffff"; CREAM = "#fdf3e1"; YELLOW = "#ffd166"; INK_SOFT = "#5a7090"

def rect(x, y, w, h, anchor=(0.5, 0)):
    a = [anchor[0], anchor[1]]
    return {"anchorMin": a, "anchorMax": list(a), "pos": [x, y], "size": [w, h]}

def full(): return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

def inner(x=0, y=0, dw=0, dh=0): return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [x, y], "size": [dw, dh]}

def obj(name, comps, children=None, active=None):
    o = {"name": name}
    if active is not None: o["active"] = active
    o["components"] = comps
    if children: o["children"] = children
    return o

def text_c(value, size, bold=True, color=INK, wrap=False, align=None):
    t = {"value": value, "fontSize": size, "bold": bold, "color": color, "wrap": wrap}
    if align: t["align"] = align
    return t

def txt(name, value, r, size, bold=True, color=INK, wrap=False, align=None):
    return obj(name, {"rect": r, "text": text_c(value, size, bold, color, wrap, align)})

def img(name, picture, r, children=None, raycast=False, active=None, preserve=False):
    i = {"picture": picture}
    if preserve: i["preserveAspect"] = True
    if not raycast: i["raycastTarget"] = False
    return obj(name, {"rect": r, "image": i}, children, active)

BTN = {"highlightedColor": "#fff4d6", "pressedColor": "#d2d2d2", "selectedColor": "#ffffff",
       "disabledColor": "#9a9a9a99"}

def act(target, action, arg=None):
    a = {"target": target, "action": action}
    if arg is not None: a["arg"] = arg
    return a

def btn(name, picture, r, actions=(), children=None, active=None):
    b = dict(BTN)
    if actions: b["actions"] = list(actions)
    return obj(name, {"rect": r, "image": {"picture": picture}, "button": b}, children, active)

def label(name, value, size=56, color=WHITE):
    # A label on a plate button: centred 7 px above the picture's middle (the lip below).
    return txt(name, value, inner(0, 7, -40, -46), size, True, color)

def canvas(name, order, children, comps=None, active=None):
    c = {"canvas": {"sortOrder": order}}
    if comps: c.update(comps)
    return obj(name, c, children, active)

def dim(): return obj("Dim", {"rect": full(), "image": {"picture": "backdrop_dim"}})

def card(y, h, w=960, picture="panel_card"):
    return img("Card", picture, rect(0, y, w, h))

def header(title_name, title, y, w=720):
    return img("Header", "panel_header", rect(0, y, w, 140),
               [txt(title_name, title, inner(0, 7, -48, -36), 56, True, WHITE)])

def close_btn(x, y, actions):
    return btn("BtnClose", "btn_close", rect(x, y, 120, 120), actions)

def field(name, limit, r, placeholder="", children=None):
    return obj(name, {"rect": r, "image": {"picture": "field_frame"},
                      "input": {"placeholder": placeholder, "characterLimit": limit, "fontSize": 52, "color": INK}},
               children)

def loading_panel(order=60, active=None):
    return canvas("PanelLoading", order, [
        obj("Cover", {"rect": full(), "image": {"color": "#14243bf2"}}),
        img("Spinner", "spinner", rect(0, 70, 160, 160, (0.5, 0.5))),
        txt("TextLoading", "Loading.", rect(0, -70, 900, 80, (0.5, 0.5)), 56, True, WHITE)], active=active)

def ws_loading_panel(order=55):
    # The request overlay: a light veil and the spinner, over the screen but under the popup.
    return canvas("PanelWsLoading", order, [
        obj("Veil", {"rect": full(), "image": {"color": "#14243b80"}}),
        img("Spinner", "spinner", rect(0, 0, 160, 160, (0.5, 0.5)))])

def popup():
    # The popup's seven objects by their names; the component finds them when the scene starts.
    return canvas("Popup", 70, [
        obj("PanelPopup", {"rect": full()}, [
            dim(),
            img("Card", "panel_popup", rect(0, 960, 840, 600)),
            txt("TextPopupTitle", "", rect(0, 1170, 740, 90), 56, True, INK),
            txt("TextPopupText", "", rect(0, 990, 740, 240), 44, False, INK, True),
            obj("BottomLayer", {"rect": rect(0, 780, 480, 150)}, [
                btn("ButtonPopupCenter", "button_primary_medium", inner(), [act("/Popup", "actionYes")],
                    [label("TextButtonPopupCenter", "OK")])]),
            btn("ButtonClosePopup", "btn_close", rect(370, 1210, 120, 120), [act("/Popup", "actionClose")])])],
        {"popupEngine": {}})

def sound_buttons(target, x, y, size=150):
    return [btn("BtnSoundOn", "btn_sound_on", rect(x, y, size, size), [act(target, "actionSoundOn")] if target else ()),
            btn("BtnSoundOff", "btn_sound_off", rect(x, y, size, size), [act(target, "actionSoundOff")] if target else ())]

def rate_panel(target, order=40, active=None):
    return canvas("PanelRate", order, [
        dim(), card(1000, 640, 840, "panel_card_small"), header("TextRateTitle", "RATE US", 1320),
        img("Stars", "stars_3", rect(0, 1150, 420, 154)),
        txt("TextRateText", "Do you enjoy playing Quindle?", rect(0, 990, 740, 120), 44, False, INK, True),
        btn("BtnRateYes", "button_primary_medium", rect(185, 810, 340, 106),
            [act(target, "actionYESRate")] if target else (), [label("TextRateYes", "YES", 48)]),
        btn("BtnRateNo", "button_secondary_medium", rect(-185, 810, 340, 106),
            [act(target, "actionNoRate")] if target else (), [label("TextRateNo", "NO", 48)])], active=active)

def notification_banner():
    # The new-match banner of the notification poller; hidden until a notice comes.
    return canvas("Notification", 65, [
        img("GNotification", "row_second", rect(0, 1640, 1000, 180), [
            img("ImageUserChar", "Char/avatar/avatar_00", rect(-400, 0, 140, 140, (0.5, 0.5))),
            img("ImageCup", "logo_bronze", rect(400, 0, 120, 120, (0.5, 0.5)), preserve=True),
            txt("TextMessage", "", rect(0, 30, 620, 64, (0.5, 0.5)), 44, True, INK),
            txt("TextSubMessage", "Game Created.", rect(0, -36, 620, 56, (0.5, 0.5)), 36, False, INK)],
            active=False)])

def notifier(badge=None, count=None):
    # The poller that fills the banner above; on the home it also raises the My games badge.
    fields = {
        "gNotification": "Notification/GNotification",
        "imageCup": "Notification/GNotification/ImageCup",
        "logoSprites": ["logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"],
        "textMessage": "Notification/GNotification/TextMessage",
        "textSubMessage": "Notification/GNotification/TextSubMessage",
        "imageUserChar": "Notification/GNotification/ImageUserChar",
        "charSprites": "CharSprites",
        "repeatTime": 20, "bannerSeconds": 12, "minRepeatSeconds": 5, "failedRepeatSeconds": 60}
    if badge: fields["gBadge"] = badge
    if count: fields["textMyGamesCount"] = count
    return obj("Notifier", {"WSNotification": fields})

def sprites(): return obj("CharSprites", {"resCharSprites": {}})

def boot():
    # The process-wide managers, for a screen opened on its own (tests, --scene): in the normal flow
    # the splash's copies exist already and these remove themselves when they wake. First in the
    # file, so the texts are there when the screen's labels are set.
    return obj("Boot", {"utilityEngine": {}, "languageManager": {}, "audio": {}, "soundsEngine": {}})
