# Writes the event scenes (content/scenes/097 and 098) from one description, in the layout of the
# other online scenes (ui.py).
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fmt import write
from ui import *

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes") + "/"
RED = "#e63946"
TEAM1 = [0, 0.3, 1, 1]
TEAM2 = [1, 0.2, 0, 1]

def c(x, y, w, h): return rect(x, y, w, h, (0.5, 0.5))

def top_bar(target, title_name, title, refresh=None):
    bar = [btn("BtnBack", "btn_back", rect(-440, 1740, 150, 150), [act(target, "actionBack")]),
           header(title_name, title, 1740, 560)]
    if refresh:
        bar.append(btn("BtnRefresh", "btn_refresh", rect(440, 1740, 150, 150), [act(target, "actionRefresh")],
                       active=False))
    return bar

# ---------------------------------------------------------------- scene 97
def events():
    E, P, L, F = "/Events", "/EventGame", "/PanelLeaderboard/Rows", "/Flag"
    IN = "Event/PanelEvent/InEvent"
    objects = [
        boot(),
        obj("ScreenLang", {"multiEventMainScreenLang": {}}),
        sprites(),
        obj("Events", {"WSEvent": {
            "panelWsLoading": "PanelWsLoading", "panelLoading": "PanelLoading", "panelEvent": "Event/PanelEvent",
            "panelInEvent": IN, "bgImage": IN + "/Bg", "bgSprite": ["card_flag0", "card_flag1", "card_flag2"],
            "btnGame": IN + "/BtnGame", "btnGameText": IN + "/BtnGame/TextBtnGame",
            "btnGameSprite": ["btn_locked", "btn_playable"],
            "textScores": [IN + "/Scores/TextSuccess", IN + "/Scores/TextScore", IN + "/Scores/TextShoot"],
            "textPage": IN + "/TextPage", "textName": IN + "/TextName",
            "textLeaderboardName": "PanelLeaderboard/Header/TextLeaderboardName",
            "textTime": IN + "/Time/TextTime", "imageTime": IN + "/Time/ImageTime",
            "btnLeft": "Event/PanelEvent/BtnLeft", "btnRight": "Event/PanelEvent/BtnRight",
            "eventType1": IN + "/EventType1", "eventType2": IN + "/EventType2",
            "eventLeft": IN + "/EventLeft", "textEventLeft": IN + "/EventLeft/TextEventLeft",
            "eventActive": IN + "/EventActive", "btnWinner": IN + "/BtnWinner",
            "btnLeaderboard": IN + "/BtnLeaderboard", "gLastRank": IN + "/GLastRank",
            "textLastRank": IN + "/GLastRank/TextLastRank", "buttonRefresh": "Event/BtnRefresh",
            "refreshSeconds": 120, "tickSeconds": 2}}),
        obj("EventGame", {"WSEventNewGame": {
            "panelLoading": "PanelLoading", "panelWsLoading": "PanelWsLoading", "panelFlag": "PanelFlag"}}),
        obj("Flag", {"WSEventSetUserFlag": {
            "panelFlag": "PanelFlag", "panelWsLoading": "PanelWsLoading", "bgImage": IN + "/Bg",
            "bgSprite": ["card_flag0", "card_flag1", "card_flag2"]}}),
        obj("Ratio", {"eventFlagRatio": {
            "gFlag": "PanelLeaderboard/GFlag", "imageFlag2": "PanelLeaderboard/GFlag/ImageFlag2",
            "textFlag1": "PanelLeaderboard/GFlag/TextFlag1", "textFlag2": "PanelLeaderboard/GFlag/TextFlag2",
            "textWinner": "PanelLeaderboard/WinnerLbl/PanelLeaderboardWinnerTitle"}}),
        obj("Picker", {"eventGameEngine": {
            "panelEventGame": "PanelEventGame", "panelWsLoading": "PanelWsLoading",
            "textPage": "PanelEventGame/TextPage", "textName": "PanelEventGame/TextName",
            "btnLeft": "PanelEventGame/BtnLeft", "btnRight": "PanelEventGame/BtnRight",
            "textInfo": "PanelEventGame/TextInfo", "eventType1": "PanelEventGame/EventType1",
            "eventType2": "PanelEventGame/EventType2", "eventLeft": "PanelEventGame/EventLeft"}}),
        obj("Notice", {"WSNotificationEvent": {
            "gNotification": "Notification/GNotification", "imageCup": "Notification/GNotification/ImageCup",
            "logoSprites": ["logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"],
            "textMessage": "Notification/GNotification/TextMessage",
            "textSubMessage": "Notification/GNotification/TextSubMessage",
            "imageUserChar": "Notification/GNotification/ImageUserChar", "charSprites": "CharSprites",
            "repeatTime": 20, "bannerSeconds": 12, "minRepeatSeconds": 5, "failedRepeatSeconds": 60}})]

    def figure(title_name, title, value_name, x):
        return [txt(title_name, title, c(x, 40, 280, 50), 32, True, INK_SOFT),
                txt(value_name, "0", c(x, -20, 280, 80), 56, True, INK)]

    # On the card picture (960 x 1200): the title on the band at the top, the rest below it.
    card_inner = obj("InEvent", {"rect": full()}, [
        img("Bg", "card_flag0", full()),
        obj("EventActive", {"rect": full(), "image": {"color": "#14243b40", "raycastTarget": False}}),
        txt("TextName", "", c(0, 510, 800, 100), 64, True, WHITE),
        txt("TextPage", "1/1", c(0, 360, 300, 44), 28, True, INK_SOFT),
        obj("Time", {"rect": c(0, 290, 520, 90)}, [
            img("ImageTime", "clock_icon", c(-200, 0, 72, 72), preserve=True),
            txt("TextTime", "", c(40, 0, 400, 80), 56, True, INK)]),
        # The first layout: the figures under their titles. The second: the event cup over them.
        obj("EventType1", {"rect": c(0, 190, 860, 120)}, [
            txt("TextEventGameSuccessTitle", "SUCCESS", c(-280, 0, 280, 50), 32, True, INK_SOFT),
            txt("TextEventGameScoreTitle", "SCORE", c(0, 0, 280, 50), 32, True, INK_SOFT),
            txt("TextEventGameShootTitle", "SHOTS", c(280, 0, 280, 50), 32, True, INK_SOFT)]),
        obj("EventType2", {"rect": c(0, 190, 860, 120)}, [
            img("ImageCupEvent", "cup_event", c(0, 0, 140, 140), preserve=True)]),
        obj("Scores", {"rect": c(0, 90, 860, 100)}, [
            txt("TextSuccess", "%0", c(-280, 0, 280, 80), 56, True, INK),
            txt("TextScore", "0", c(0, 0, 280, 80), 56, True, INK),
            txt("TextShoot", "0", c(280, 0, 280, 80), 56, True, INK)]),
        obj("EventLeft", {"rect": c(0, -30, 600, 80)}, [
            txt("TextEventLeftTitle", "\u25cf", c(-120, 0, 80, 80), 44, True, RED),
            txt("TextEventLeft", "0", c(20, 0, 200, 80), 56, True, RED)]),
        obj("GLastRank", {"rect": c(0, -30, 600, 80)}, [
            img("ImageRank", "cup_event", c(-120, 0, 80, 80), preserve=True),
            txt("TextLastRank", "", c(20, 0, 200, 80), 56, True, INK)]),
        # The label sits in the picture's wide part, right of its mark.
        btn("BtnGame", "btn_playable", c(0, -200, 600, 150), [act(P, "openNewGame")],
            [txt("TextBtnGame", "PLAY", c(58, 4, 420, 100), 60, True, WHITE)]),
        btn("BtnLeaderboard", "btn_leaderboard", c(-300, -420, 150, 150), [act(L, "getEventLeaderboard", 0)]),
        btn("BtnWinner", "winners_ribbon", c(200, -420, 420, 130), [act(L, "getEventLeaderboard", 1)])])

    event_canvas = canvas("Event", 0, [
        img("Background", "bg_menu", full()),
        *top_bar(E, "TextEventTitle", "EVENT", refresh=True),
        txt("TextEventGameInfo", "", rect(0, 1595, 900, 110), 36, False, INK, True),
        obj("PanelEvent", {"rect": rect(0, 920, 960, 1200)}, [
            card_inner,
            btn("BtnLeft", "btn_left", c(-420, 90, 120, 120), [act(E, "actionNavigation", -1)]),
            btn("BtnRight", "btn_right", c(420, 90, 120, 120), [act(E, "actionNavigation", 1)])]),
        btn("BtnEventGames", "button_secondary_wide", rect(0, 200, 720, 150),
            [act("/Picker", "actionEventGamePanel", True)], [label("TextEventGames", "EVENT GAMES", 56)])])

    panel_flag = canvas("PanelFlag", 10, [
        dim(), card(1000, 800, 900, "panel_card_small"), header("TextFlagTitle", "CHOOSE YOUR TEAM", 1620, 760),
        close_btn(400, 1560, [act(F, "actionClosePanel")]),
        btn("BtnFlag1", "flag_team1", rect(-200, 1170, 320, 320), [act(F, "setFlag", 1)]),
        btn("BtnFlag2", "flag_team2", rect(200, 1170, 320, 320), [act(F, "setFlag", 2)])])

    def row(name, picture, disabled=False):
        tone = INK_SOFT if disabled else INK
        return img(name, picture, rect(0, -70, 860, 124, (0.5, 1)), [
            txt("TextRank", "", c(-370, 0, 110, 70), 44, True, tone),
            txt("TextName", "", c(-10, 0, 300, 70), 40, True, tone, False, "left"),
            txt("TextScore", "", c(300, 0, 180, 70), 44, True, tone),
            img("ImageFlag", "flag_none", c(150, 0, 70, 70), preserve=True),
            img("ImageUserChar", "Char/avatar/avatar_00", c(-250, 0, 96, 96)),
            obj("ImageTint", {"rect": c(-436, 0, 8, 110), "image": {"color": [1, 1, 1, 0], "raycastTarget": False}})])

    panel_board = canvas("PanelLeaderboard", 10, [
        dim(), card(960, 1640),
        img("Header", "panel_header", rect(0, 1720, 720, 140),
            [txt("TextLeaderboardName", "", inner(0, 7, -48, -36), 56, True, WHITE)]),
        close_btn(420, 1680, [act(L, "actionBack")]),
        img("ImageCup", "cup_event", rect(-330, 1540, 140, 140), preserve=True),
        img("WinnerLbl", "winners_ribbon", rect(60, 1540, 560, 110),
            [txt("PanelLeaderboardWinnerTitle", "(WINNER)", inner(0, 4, -40, -20), 44, True, WHITE)]),
        # Team 1's colour under team 2's share, filled from the left; each total at its colour's end.
        obj("GFlag", {"rect": rect(0, 1450, 840, 60)}, [
            obj("ImageFlag1", {"rect": full(), "image": {"color": TEAM1, "raycastTarget": False}}),
            obj("ImageFlag2", {"rect": full(), "image": {"color": TEAM2, "fill": 0.5, "raycastTarget": False}}),
            txt("TextFlag2", "0", rect(80, -40, 160, 50, (0, 0.5)), 36, True, TEAM2, False, "left"),
            txt("TextFlag1", "0", rect(-80, -40, 160, 50, (1, 0.5)), 36, True, TEAM1, False, "right")]),
        txt("TextHeaderRank", "RANK", rect(-370, 1320, 140, 50), 32, True, INK_SOFT),
        txt("TextHeaderUsername", "USERNAME", rect(-60, 1320, 380, 50), 32, True, INK_SOFT),
        txt("TextHeaderPoint", "", rect(300, 1320, 180, 50), 32, True, INK_SOFT),
        # The rows are copied below the templates' place; the list area holds the component.
        obj("Rows", {"rect": rect(0, 730, 880, 1100), "WSEventLeaderboard": {
            "panelEvent": "Event/PanelEvent", "panelLeaderboard": "PanelLeaderboard",
            "panelWsLoading": "PanelWsLoading", "imageCup": "PanelLeaderboard/ImageCup",
            "winnerLbl": "PanelLeaderboard/WinnerLbl", "charSprites": "CharSprites",
            "flagSprites": ["flag_none", "flag_team1", "flag_team2"], "flagRatio": "Ratio",
            "templates": ["PanelLeaderboard/Rows/RowTop", "PanelLeaderboard/Rows/RowOdd",
                          "PanelLeaderboard/Rows/RowEven"],
            "disabledTemplate": "PanelLeaderboard/Rows/RowDisabled", "rowSpacing": 8}}, [
            row("RowTop", "row_second"), row("RowOdd", "row_plain"), row("RowEven", "row_second"),
            row("RowDisabled", "row_disabled", disabled=True)]),
        txt("TextLeaderboardEventInfo", "", rect(0, 180, 860, 80), 32, False, INK, True)])

    panel_picker = canvas("PanelEventGame", 12, [
        dim(), card(1000, 1200), header("TextEventGameTitle", "EVENT", 1600),
        close_btn(420, 1560, [act("/Picker", "actionEventGamePanel", False)]),
        img("EventType1", "newgame_random", rect(0, 1210, 520, 380), preserve=True),
        img("EventType2", "cup_event", rect(0, 1210, 380, 380), preserve=True),
        btn("BtnLeft", "btn_left", rect(-380, 1210, 150, 150), [act("/Picker", "navigation", -1)]),
        btn("BtnRight", "btn_right", rect(380, 1210, 150, 150), [act("/Picker", "navigation", 1)]),
        obj("EventLeft", {"rect": rect(0, 1050, 300, 60)}, [
            txt("TextEventLeftMark", "\u25cf", inner(), 44, True, RED)]),
        txt("TextPage", "1/5", rect(0, 970, 300, 50), 32, True, INK),
        txt("TextName", "", rect(0, 890, 860, 80), 56, True, INK),
        txt("TextInfo", "", rect(0, 760, 800, 150), 44, False, INK, True),
        btn("BtnPlay", "button_primary_medium", rect(0, 560, 480, 150), [act("/Picker", "actionEventGame")],
            [label("TextPlay", "PLAY")])])

    objects += [event_canvas, panel_flag, panel_board, panel_picker, notification_banner(), ws_loading_panel(),
                loading_panel(), popup()]
    write(OUT + "097_events.json",
          "Scene 97: the events. Back, the title and refresh (shown 120 seconds after a request) along the\n"
          "top; the event card with its name, page, time left, the player's figures in one of two layouts,\n"
          "the games-left counter or the last rank, play, leaderboard and winners, and the paging arrows;\n"
          "the event-games button. Over it, each on its own canvas: the flag panel and the leaderboard\n"
          "panel (with the team bar and the row templates) 10, the event-game picker 12, the request\n"
          "overlay 55, loading 60, the new-match banner 65 and the popup 70. Every panel is active in the\n"
          "file so the text binding reaches its labels; the screen's components hide them when they start.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "events", "objects": objects})

# ---------------------------------------------------------------- scene 98
def event_end():
    objects = [
        boot(),
        obj("ScreenLang", {"multiEventEndScreenLang": {}}),
        obj("EventEnd", {"WSEventGameEnd": {
            "textScore1": "End/Card/TextScore1", "textShootCount1": "End/Card/TextShootCount1",
            "textShootRate1": "End/Card/TextShootRate1", "gHighScore": "End/Card/GHighScore",
            "btnPlayAgain": "End/BtnPlayAgain", "panelLoading": "PanelLoading",
            "panelWsLoading": "PanelWsLoading"}}),
        obj("EventAgain", {"WSEventNewGameEnd": {
            "panelLoading": "PanelLoading", "panelWsLoading": "PanelWsLoading",
            "btnPlayAgain": "End/BtnPlayAgain"}})]
    end_canvas = canvas("End", 0, [
        img("Background", "bg_match_win", full()),
        header("TextEndTitle", "EVENT", 1740, 560),
        obj("Card", {"rect": rect(0, 620, 960, 980)}, [
            img("CardBg", "panel_card", full()),
            img("ImageCup", "cup_event", c(0, 300, 260, 260), preserve=True),
            txt("TextScore1", "0", c(0, 90, 600, 150), 120, True, INK),
            txt("TextEndShotTitle", "SHOTS", c(-220, -60, 360, 50), 36, True, INK_SOFT),
            txt("TextShootCount1", "0", c(-220, -130, 360, 80), 64, True, INK),
            txt("TextEndRatioTitle", "RATIO", c(220, -60, 360, 50), 36, True, INK_SOFT),
            txt("TextShootRate1", "%0", c(220, -130, 360, 80), 64, True, INK),
            img("GHighScore", "badge_new_best", c(0, -330, 640, 130),
                [txt("TextEndNewHighScore", "NEW HIGH SCORE", inner(0, 4, -40, -20), 48, True, WHITE)],
                active=False)]),
        btn("BtnPlayAgain", "button_primary_wide", rect(0, 400, 720, 170), [act("/EventAgain", "openNewGame")],
            [label("TextPlayAgain", "PLAY AGAIN", 64)]),
        btn("BtnHome", "button_secondary_wide", rect(0, 200, 720, 170), [act("/EventEnd", "actionHome")],
            [label("TextHome", "EVENTS", 64)])])
    objects += [end_canvas, ws_loading_panel(), loading_panel(), popup()]
    write(OUT + "098_event_end.json",
          "Scene 98: the event result. The run's score, shots and hit rate on a card under the event cup,\n"
          "the new-best badge, play again (hidden when the service allows no more) and back to the events.\n"
          "Over it the request overlay 55, loading 60 and the popup 70.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "event_end", "objects": objects})

events()
event_end()
