# Writes the online scenes (content/scenes/003-006) from one description, so their layout stays
# consistent. `merged` adds the parts whose components are wired in the registry.
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fmt import write
from ui import *

MERGED = len(sys.argv) > 1 and sys.argv[1] == "merged"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes") + "/"

def when(merged_value, before=None):
    return merged_value if MERGED else before

def acts(*a):
    return [x for x in a if x] if MERGED else []

# ---------------------------------------------------------------- scene 3
def home():
    M = "/MultiMainEngine"
    objects = [
        boot(),
        obj("ScreenLang", {"multiMainScreenLang": {}}),
        sprites(),
        obj("Profile", {"WSMain": {
            "panelWsLoading": "PanelWsLoading", "gUsername": "Home/ProfileCard/GUsername",
            "gBadge": "Home/BtnMyGames/GBadge", "gPen": "Home/ProfileCard/GUsername/GPen",
            "imageUserChar": "Home/ProfileCard/ImageUserChar",
            "textUsername": "Home/ProfileCard/GUsername/TextUsername",
            "textMyGamesCount": "Home/BtnMyGames/GBadge/TextMyGamesCount",
            "textBronzeCupCount": "Home/ProfileCard/PanelCups/TextBronzeCupCount",
            "textSilverCupCount": "Home/ProfileCard/PanelCups/TextSilverCupCount",
            "textGoldCupCount": "Home/ProfileCard/PanelCups/TextGoldCupCount",
            "textAllstarCupCount": "Home/ProfileCard/PanelCups/TextAllstarCupCount",
            "textStatsPoint": "Home/ProfileCard/PanelStats/TextStatsPoint",
            "textStatsSuccess": "Home/ProfileCard/PanelStats/TextStatsSuccess",
            "textStatsPlayed": "Home/ProfileCard/PanelStats/TextStatsPlayed",
            "buttonEventGame": "Home/BtnEventGame", "buttonEventSprite": ["btn_event_off", "btn_event_on"],
            "charSprites": "CharSprites"}}),
        obj("AvatarPicker", {"charEngine": {
            "panelNewChar": "PanelNewChar", "panelWsLoading": "PanelWsLoading", "charSprites": "CharSprites",
            "imageWsMainUserChar": "Home/ProfileCard/ImageUserChar", "imageNewChar": "PanelNewChar/ImageNewChar",
            "btnNewChar": "PanelNewChar/BtnNewChar", "btnNewCharText": "PanelNewChar/BtnNewChar/BtnNewCharText",
            "textPage": "PanelNewChar/TextPage", "textInfo": "PanelNewChar/TextInfo",
            "textTotalPoint": "PanelNewChar/TextTotalPoint"}}),
        obj("NameChange", {"settingsEngine": {
            "panelWsLoading": "PanelWsLoading", "panelSettings": "PanelSettings",
            "settingsField": "PanelSettings/SettingsField", "settingsTitle": "PanelSettings/Header/SettingsTitle",
            "settingsButtonTitle": "PanelSettings/BtnSave/SettingsButtonTitle",
            "settingsNoticeUsername": "PanelSettings/SettingsNoticeUsername",
            "textUsername": "Home/ProfileCard/GUsername/TextUsername", "gPen": "Home/ProfileCard/GUsername/GPen"}}),
        obj("NewGame", {"newGameEngine": {
            "panelNewGame": "PanelNewGame", "panelWsLoading": "PanelWsLoading", "panelFriends": "PanelFriends",
            "btnGame": "PanelNewGame/BtnGame", "textPage": "PanelNewGame/TextPage",
            "textName": "PanelNewGame/TextName", "btnLeft": "PanelNewGame/BtnLeft",
            "btnRight": "PanelNewGame/BtnRight", "textInfo": "PanelNewGame/TextInfo",
            "textNewGamePoint": "PanelNewGame/TextNewGamePoint",
            "sprites": ["newgame_random", "newgame_friendly"]}}),
        obj("Invite", {"invateGameEngine": {
            "panelWsLoading": "PanelWsLoading", "panelInvate": "PanelInvate",
            "invateField": "PanelInvate/InvateField", "invateTitle": "PanelInvate/Header/InvateTitle",
            "invateButtonTitle": "PanelInvate/BtnInvate/InvateButtonTitle"}}),
    ]
    if MERGED:
        objects.insert(2, obj("MultiMainEngine", {"multiMainEngine": {
            "panelLoading": "PanelLoading", "panelRate": "PanelRate", "textVersion": "Home/TextVersion",
            "panelStats": "Home/ProfileCard/PanelStats", "btnStats": "Home/ProfileCard/BtnStats",
            "panelCups": "Home/ProfileCard/PanelCups", "btnCups": "Home/ProfileCard/BtnCups",
            "btnSoundOn": "Home/BtnSoundOn", "btnSoundOff": "Home/BtnSoundOff"}}))
        objects.append(obj("Friends", {"WSFriends": {
            "panelFriends": "PanelFriends", "invateField": "PanelFriends/InvateField",
            "panelWsLoading": "PanelWsLoading", "charSprites": "CharSprites",
            "friendPrefab": ["PanelFriends/FriendRow", "PanelFriends/FriendRow2"],
            "noRowPrefab": "PanelFriends/NoFriendRow"}}))
    m = M if MERGED else None

    stat_cols = []
    for x, title_name, title, value_name in ((-200, "TextCupSuccessTitte", "SUCCESS", "TextStatsSuccess"),
                                             (0, "TextCupPointTitle", "POINT", "TextStatsPoint"),
                                             (200, "TextCupPlayedTitle", "PLAYED", "TextStatsPlayed")):
        stat_cols.append(txt(title_name, title, rect(x, 50, 200, 50, (0.5, 0.5)), 32, True, INK_SOFT))
        stat_cols.append(txt(value_name, "0", rect(x, -30, 200, 80, (0.5, 0.5)), 56, True, INK))
    cups = []
    for x, kind in ((-225, "Bronze"), (-75, "Silver"), (75, "Gold"), (225, "Allstar")):
        cups.append(img("Logo" + kind, "logo_" + kind.lower(), rect(x, 35, 110, 110, (0.5, 0.5)), preserve=True))
        cups.append(txt("Text%sCupCount" % kind, "0", rect(x, -62, 140, 60, (0.5, 0.5)), 44, True, INK))

    home_canvas = canvas("Home", 0, [
        obj("Background", {"rect": full(), "image": {"picture": "bg_menu", "raycastTarget": False}}),
        btn("BtnBack", "btn_back", rect(-430, 1800, 150, 150), acts(act(M, "actionBack"))),
        *(sound_buttons(m, 430, 1800)),
        img("ProfileCard", "panel_card_small", rect(0, 1490, 960, 440), [
            btn("ImageUserChar", "Char/avatar/avatar_00", rect(-330, 40, 240, 240, (0.5, 0.5)),
                [act("/AvatarPicker", "actionNewCharPanel", True)]),
            obj("GUsername", {"rect": rect(90, 120, 600, 100, (0.5, 0.5))}, [
                txt("TextUsername", "", rect(-60, 0, 480, 100, (0.5, 0.5)), 56, True, INK, False, "left"),
                btn("GPen", "button_secondary_round", rect(240, 0, 100, 100, (0.5, 0.5)),
                    [act("/NameChange", "actionSettingsPanel", True)],
                    [txt("TextPen", "\u270e", inner(0, 4), 56, True, WHITE)])]),
            obj("PanelStats", {"rect": rect(90, -40, 600, 200, (0.5, 0.5))}, stat_cols),
            obj("PanelCups", {"rect": rect(90, -40, 600, 200, (0.5, 0.5))}, cups, when(None, False)),
            btn("BtnCups", "button_secondary_medium", rect(-330, -150, 240, 76, (0.5, 0.5)),
                acts(act(M, "actionShowCups")), [label("TextBtnCups", "TROPHIES", 32)]),
            btn("BtnStats", "button_secondary_medium", rect(-330, -150, 240, 76, (0.5, 0.5)),
                acts(act(M, "actionShowStats")), [label("TextBtnStats", "SUCCESS", 32)], when(None, False))],
            raycast=True),
        btn("BtnNewGame", "button_primary_wide", rect(0, 1080, 720, 180),
            [act("/NewGame", "actionNewGamePanel", True)], [label("TextNewGame", "NEW GAME", 64)]),
        btn("BtnMyGames", "button_secondary_wide", rect(0, 870, 720, 180),
            acts(act(M, "actionMyGames")) if MERGED else [act("/NewGame", "actionMyGames")],
            [label("TextMyGames", "MY GAMES", 64),
             img("GBadge", "button_primary_round", rect(330, 60, 110, 110, (0.5, 0.5)),
                 [txt("TextMyGamesCount", "0", inner(0, 4), 44, True, WHITE)])]),
        btn("BtnEventGame", "btn_event_off", rect(0, 660, 720, 180), acts(act(M, "actionMyEvent")),
            [label("TextEventGame", "EVENT", 64)]),
        btn("BtnLeaderboard", "btn_leaderboard", rect(-270, 440, 150, 150), acts(act(M, "actionLeaderboard"))),
        btn("BtnInvite", "btn_invite_friend", rect(-90, 440, 150, 150), [act("/Invite", "actionInvatePanel", True)]),
        btn("BtnRate", "btn_rate", rect(90, 440, 150, 150), acts(act(M, "actionRateManual"))),
        btn("BtnMoreGames", "btn_more_games", rect(270, 440, 150, 150), acts(act(M, "actionMoreGames"))),
        txt("TextVersion", "", rect(0, 230, 600, 48), 32, False, INK_SOFT),
        img("BannerStrip", "banner_ad_strip", rect(0, 84, 1080, 168))])

    def arrows(y, target, left="BtnLeft", right="BtnRight"):
        return [btn(left, "btn_left", rect(-380, y, 150, 150), [act(target, "navigation", -1)]),
                btn(right, "btn_right", rect(380, y, 150, 150), [act(target, "navigation", 1)])]

    # Hidden in the file: the picker shows it only when the avatar is pressed.
    panel_new_char = canvas("PanelNewChar", 10, [
        dim(), card(1000, 1200),
        close_btn(420, 1560, [act("/AvatarPicker", "actionNewCharPanel", False)]),
        img("ImageNewChar", "Char/avatar/avatar_00", rect(0, 1170, 440, 440)),
        *arrows(1170, "/AvatarPicker"),
        txt("TextPage", "1/50", rect(0, 900, 300, 50), 32, True, INK),
        txt("TextTotalPoint", "0", rect(0, 820, 600, 70), 56, True, INK),
        txt("TextInfo", "", rect(0, 710, 800, 110), 44, False, INK, True),
        btn("BtnNewChar", "button_primary_medium", rect(0, 560, 480, 150), [act("/AvatarPicker", "actionNewChar")],
            [label("BtnNewCharText", "CHOOSE")])], active=False)

    panel_settings = canvas("PanelSettings", 10, [
        dim(), card(1100, 640, 840, "panel_card_small"), header("SettingsTitle", "SETTINGS", 1420),
        close_btn(370, 1370, [act("/NameChange", "actionClose")]),
        field("SettingsField", 15, rect(0, 1210, 720, 120), "New username"),
        txt("SettingsNoticeUsername", "", rect(0, 1070, 720, 110), 32, False, INK, True),
        btn("BtnSave", "button_primary_medium", rect(0, 910, 480, 150), [act("/NameChange", "actionSave")],
            [label("SettingsButtonTitle", "SAVE")])])

    panel_new_game = canvas("PanelNewGame", 10, [
        dim(), card(1000, 1200), header("TextNewGameTitle", "NEW GAME", 1600),
        close_btn(420, 1560, [act("/NewGame", "actionNewGamePanel", False)]),
        btn("BtnGame", "newgame_random", rect(0, 1210, 560, 420), [act("/NewGame", "actionStartGame")]),
        *arrows(1210, "/NewGame"),
        txt("TextPage", "1/2", rect(0, 970, 300, 50), 32, True, INK),
        txt("TextName", "", rect(0, 890, 860, 80), 56, True, INK),
        txt("TextInfo", "", rect(0, 760, 800, 150), 44, False, INK, True),
        txt("TextNewGamePoint", "", rect(0, 640, 600, 70), 56, True, "#e63946")])

    panel_invate = canvas("PanelInvate", 10, [
        dim(), card(1100, 640, 840, "panel_card_small"), header("InvateTitle", "FRIENDLY", 1420),
        close_btn(370, 1370, [act("/Invite", "actionClose")]),
        field("InvateField", 12, rect(0, 1190, 720, 120), "Username"),
        btn("BtnInvate", "button_primary_medium", rect(0, 960, 480, 150), [act("/Invite", "actionInvate")],
            [label("InvateButtonTitle", "INVITE")])])

    F = "/Friends"
    def friend_row(name, picture, y):
        return img(name, picture, rect(0, y, 880, 150), [
            img("Frame", "field_frame", rect(-370, 0, 124, 124, (0.5, 0.5))),
            txt("TextName", "", rect(-110, 0, 360, 80, (0.5, 0.5)), 44, True, INK, False, "left"),
            btn("BtnAdd", "btn_add_friend", rect(150, 0, 110, 110, (0.5, 0.5))),
            btn("BtnRemove", "btn_remove_friend", rect(150, 0, 110, 110, (0.5, 0.5))),
            btn("BtnInvite", "button_primary_medium", rect(320, 0, 200, 100, (0.5, 0.5)), (),
                [label("TextInvite", "INVITE", 32)]),
            img("ImageUserChar", "Char/avatar/avatar_00", rect(-370, 0, 110, 110, (0.5, 0.5)))], raycast=True)
    panel_friends = canvas("PanelFriends", 15, [
        dim(), card(960, 1560), header("PanelFriendsTitle", "FRIENDLY", 1720),
        close_btn(420, 1680, acts(act(F, "closeFriendPanel"))),
        field("InvateField", 12, rect(-110, 1540, 620, 110), "", [
            txt("TextInvatePlaceholder", "", inner(0, 0, -40, 0), 44, False, INK_SOFT, False, "left")]),
        btn("BtnSearch", "button_primary_round", rect(275, 1540, 110, 110), acts(act(F, "actionFriendSearch")),
            [txt("TextSearch", "\u2315", inner(0, 4), 56, True, WHITE)]),
        btn("BtnFriendList", "btn_friends", rect(395, 1540, 110, 110), acts(act(F, "actionClear"))),
        btn("BtnRefreshFriends", "btn_refresh", rect(-395, 1540, 110, 110), acts(act(F, "actionFriendList"))),
        friend_row("FriendRow", "row_plain", 1390),
        friend_row("FriendRow2", "row_second", 1390),
        img("NoFriendRow", "row_disabled", rect(0, 1390, 880, 150),
            [txt("TextNoRow", "", inner(0, 0, -60, 0), 44, False, INK, True)])], active=when(None, False))

    objects += [home_canvas, panel_new_char, panel_settings, panel_new_game, panel_invate, panel_friends,
                rate_panel(m, active=when(None, False)), notification_banner(), ws_loading_panel(), loading_panel(active=when(None, False)), popup()]
    if MERGED: objects.append(notifier("Home/BtnMyGames/GBadge", "Home/BtnMyGames/GBadge/TextMyGamesCount"))
    write(OUT + "003_multi_home.json",
          "Scene 3: the multiplayer home. The back and sound buttons along the top; the profile card with\n"
          "the avatar (a press opens the picker), the name with its pen (the one name change), and the stats\n"
          "or the cups won (a button swaps them); new game, My games with its badge and the event button;\n"
          "leaderboards, invite by name, rate and more games; the version and the banner strip. Over it, each\n"
          "on its own canvas so the one on top takes the presses: the avatar picker, name change, new-game and\n"
          "invite panels 10, friends 15, rate prompt 40, request overlay 55, loading 60, the new-match banner\n"
          "65 and the popup 70. Every panel is active in the file so the text binding reaches its labels; the\n"
          "screen's components hide them when they start.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "multi_home", "objects": objects})

home()

# ---------------------------------------------------------------- scene 4
def match_end():
    E = "/MultiEnd"
    objects = [boot(), obj("ScreenLang", {"multiEndScreenLang": {}}), sprites()]
    if MERGED:
        objects += [
            obj("MultiEnd", {"multiEndEngine": {
                "panelLoading": "PanelLoading", "imageTitle": "Result/ImageTitle",
                "sprites": ["cup_bronze", "cup_silver", "cup_gold", "cup_allstar", "cup_friendly"],
                "textTime": "Result/TextTime", "textEndScoreTitle2": "Result/Card/TextEndScoreTitle2",
                "imageUserChar1": "Result/Card/ImageUserChar1", "imageUserChar2": "Result/Card/ImageUserChar2",
                "charSprites": "CharSprites"}}),
            obj("GameEnd", {"WSGameEnd": {
                "textScore1": "Result/Card/TextScore1", "textShootCount1": "Result/Card/TextShootCount1",
                "textShootRate1": "Result/Card/TextShootRate1", "textScore2": "Result/Card/TextScore2",
                "textShootCount2": "Result/Card/TextShootCount2", "textShootRate2": "Result/Card/TextShootRate2",
                "bgWin": "Result/BgWin", "bgLose": "Result/BgLose",
                "waitingImages": ["Result/Card/WaitingRival", "Result/Card/StatusWaiting"],
                "panelWsLoading": "PanelWsLoading"}})]
    hidden = when(None, False)
    col = []
    for side, x in ((1, -270), (2, 270)):
        col += [
            img("AvatarFrame%d" % side, "field_frame", rect(x, 1030, 260, 260)),
            img("ImageUserChar%d" % side, "Char/avatar/avatar_00", rect(x, 1030, 232, 232)),
            txt("TextEndScoreTitle%d" % side, "YOU" if side == 1 else "", rect(x, 850, 400, 70), 52, True, INK),
            txt("TextScore%d" % side, "0", rect(x, 730, 360, 120), 96, True, "#e63946"),
            txt("TextShootCount%d" % side, "0", rect(x, 590, 300, 70), 56, True, INK),
            txt("TextShootRate%d" % side, "%0", rect(x, 480, 300, 70), 56, True, INK)]
    col += [
        img("WaitingRival", "waiting_rival", rect(270, 1030, 260, 260), active=hidden),
        img("StatusWaiting", "status_waiting", rect(270, 730, 160, 160), preserve=True, active=hidden),
        txt("TextEndShotTitle", "SHOT", rect(0, 590, 240, 56), 32, True, INK_SOFT),
        txt("TextEndRatioTitle", "RATIO", rect(0, 480, 240, 56), 32, True, INK_SOFT)]
    result = canvas("Result", 0, [
        obj("Background", {"rect": full(), "image": {"picture": "bg_menu", "raycastTarget": False}}),
        img("BgWin", "bg_match_win", full(), active=hidden),
        img("BgLose", "bg_match_lose", full(), active=hidden),
        btn("BtnHome", "btn_home", rect(-430, 1800, 150, 150), acts(act(E, "actionGoHome"))),
        img("ImageTitle", "cup_bronze", rect(0, 1620, 340, 340), preserve=True),
        txt("TextEndTimeTitle", "TIME", rect(0, 1410, 400, 50), 32, True, INK_SOFT),
        txt("TextTime", "0:00", rect(0, 1350, 400, 80), 56, True, INK),
        obj("Card", {"rect": full()}, [img("Plate", "panel_card", rect(0, 790, 960, 1000))] + col),
        btn("BtnMyGames", "button_primary_wide", rect(0, 300, 720, 180), acts(act(E, "actionGoMyGames")),
            [label("TextMyGames", "MY GAMES", 64)]),
        img("BannerStrip", "banner_ad_strip", rect(0, 84, 1080, 168))])
    objects += [result, ws_loading_panel(), loading_panel(active=hidden), popup()]
    write(OUT + "004_multi_end.json",
          "Scene 4: the result of a match. The cup of the match and its time at the top; the player's column\n"
          "(left) and the rival's (right): avatar, name, score, shots and hit rate, with the waiting pictures\n"
          "in the rival's place while the rival has not played; the win or lose background behind; home and\n"
          "My games (both lead to the ended matches of My games). Over it the request overlay 55, loading 60\n"
          "and the popup 70.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "multi_end", "objects": objects})

# ---------------------------------------------------------------- scene 5
def leaderboard():
    L = "/Leaderboard"
    hidden = when(None, False)
    objects = [boot(), obj("ScreenLang", {"multiLeaderboardScreenLang": {}}), sprites()]
    if MERGED:
        objects += [
            obj("MultiLeaderboard", {"multiLeaderboardEngine": {"panelLoading": "PanelLoading"}}),
            obj("Leaderboard", {"WSLeaderboard": {
                "cupImage": "Board/CupImage",
                "cupSprites": ["cup_bronze", "cup_silver", "cup_gold", "cup_allstar"],
                "cupText": "Board/TotalPointTitle",
                "pointTexts": ["Board/PointText0", "Board/PointText1", "Board/PointText2", "Board/PointText3"],
                "buttons": ["Board/Board0", "Board/Board1", "Board/Board2", "Board/Board3", "Board/Board4"],
                "buttonSprites": ["board_off", "board_on"], "panelWsLoading": "PanelWsLoading",
                "charSprites": "CharSprites", "leaderboardPrefabWinner": "Board/RowWinner",
                "leaderboardPrefab": ["Board/Row", "Board/Row2"]}})]
    boards = []
    icons = ["cup_bronze", "cup_silver", "cup_gold", "cup_allstar", "title_total_points"]
    for i, x in enumerate((-400, -200, 0, 200, 400)):
        boards.append(btn("Board%d" % i, "board_off", rect(x, 1600, 180, 180), acts(act(L, "actionLeaderboardChange", i)),
                          [img("Icon", icons[i], inner(0, 6, -50, -50), preserve=True)]))
        if i < 4:
            boards.append(txt("PointText%d" % i, "", rect(x, 1470, 190, 50), 32, True, INK))

    def row(name, picture, place_color=INK):
        return img(name, picture, rect(0, 1040, 980, 120), [
            txt("TextPlace", "1.", rect(-410, 0, 120, 80, (0.5, 0.5)), 44, True, place_color),
            txt("TextName", "", rect(-20, 0, 420, 80, (0.5, 0.5)), 44, True, INK, False, "left"),
            txt("TextScore", "0", rect(360, 0, 200, 80, (0.5, 0.5)), 44, True, INK),
            img("ImageUserChar", "Char/avatar/avatar_00", rect(-300, 0, 100, 100, (0.5, 0.5)))], active=hidden)
    board = canvas("Board", 0, [
        obj("Background", {"rect": full(), "image": {"picture": "bg_menu", "raycastTarget": False}}),
        btn("BtnBack", "btn_back", rect(-430, 1800, 150, 150), acts(act("/MultiLeaderboard", "actionBack"))),
        header("PanelLeaderboardTitle", "LEADERBOARD", 1800, 640),
        *boards,
        img("CupImage", "cup_bronze", rect(0, 1320, 200, 200), preserve=True),
        img("TotalPointTitle", "title_total_points", rect(0, 1320, 640, 140), [
            txt("PanelTotalPointTitle", "TOTAL POINT", inner(0, 7, -48, -36), 56, True, WHITE)]),
        img("Headers", "row_disabled", rect(0, 1170, 980, 90), [
            txt("TextHeaderRank", "RANK", rect(-410, 0, 140, 60, (0.5, 0.5)), 32, True, INK),
            txt("TextHeaderUsername", "USERNAME", rect(-60, 0, 440, 60, (0.5, 0.5)), 32, True, INK),
            txt("TextHeaderTotalPoint", "TOTAL POINT", rect(360, 0, 220, 60, (0.5, 0.5)), 32, True, INK)]),
        row("RowWinner", "row_second", "#c97f0a"), row("Row", "row_plain"), row("Row2", "row_second"),
        txt("TextLeaderboardInfo", "", rect(0, 240, 960, 100), 32, False, INK_SOFT, True)])
    objects += [board, ws_loading_panel(), loading_panel(active=hidden), popup()]
    write(OUT + "005_multi_leaderboard.json",
          "Scene 5: the cup leaderboards. Back and the title along the top; five board buttons (the four\n"
          "cups and total points) with the cups' point labels under them; the chosen cup's picture, or the\n"
          "total-points title; the column headers and the row templates (winner for places 1 to 3, then the\n"
          "two plain ones in turn), and the note about inactive players. Over it the request overlay 55,\n"
          "loading 60 and the popup 70.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "multi_leaderboard", "objects": objects})

# ---------------------------------------------------------------- scene 6
def my_games():
    G = "/MyGames"
    hidden = when(None, False)
    objects = [boot(), obj("ScreenLang", {"multiMyGamesScreenLang": {}}), sprites()]
    if MERGED:
        objects.append(obj("MultiMyGames", {"multiMyGamesEngine": {"panelLoading": "PanelLoading"}}))
    rows = "Games/Rows/"
    objects.append(obj("MyGames", {"WSMyGames": {
        "panelLoading": "PanelLoading", "panelWsLoading": "PanelWsLoading",
        "TextBadgeMyGames": "Games/Tab2/Badge/TextBadgeMyGames", "buttons": ["Games/Tab0", "Games/Tab1", "Games/Tab2"],
        "buttonSprites": ["tab_off", "tab_on"],
        "logoSprites": ["logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"],
        "statusSprites": ["status_waiting", "status_won", "status_lost", "status_draw", "status_expired"],
        "buttonRefresh": "Games/BtnRefresh", "charSprites": "CharSprites",
        "activePrefab": rows + "ActiveRow", "activePrefab2": rows + "ActiveRow2", "endPrefab": rows + "EndRow",
        "endPrefab2": rows + "EndRow2", "invitePrefab": rows + "InviteRow", "invitePrefab2": rows + "InviteRow2",
        "noRowPrefab": rows + "NoRow", "refreshSeconds": 20, "rowSpacing": 14}}))
    tabs = []
    for i, (x, word) in enumerate(((-330, "ACTIVE"), (0, "END"), (330, "INVITE"))):
        kids = [txt("TextMyGames_%d" % i, word, inner(0, 6, -30, -30), 44, True, INK)]
        if i == 2:
            kids.append(img("Badge", "button_primary_round", rect(140, 50, 84, 84, (0.5, 0.5)),
                            [txt("TextBadgeMyGames", "0", inner(0, 3), 36, True, WHITE)]))
        tabs.append(btn("Tab%d" % i, "tab_off", rect(x, 1600, 320, 130), [act(G, "actionMenuChange", i)], kids))

    def c(x, y, w, h): return rect(x, y, w, h, (0.5, 0.5))
    logo = lambda p="logo_bronze": img("Logo", p, c(-425, 0, 110, 110), preserve=True)
    frame = img("AvatarFrame", "field_frame", c(-295, 0, 124, 124))
    avatar = img("ImageUserChar", "Char/avatar/avatar_00", c(-295, 0, 108, 108))
    title = txt("TextTitle", "", c(10, 28, 440, 64), 44, True, INK, False, "left")
    def active_row(name, picture):
        # Children by position: 0 logo, 1 title, 4 time, 5 play, 6 avatar (2 and 3 dress the row).
        return img(name, picture, rect(0, 1420, 1000, 170), [
            logo(), title, frame, img("ClockIcon", "clock_icon", c(-190, -34, 48, 48)),
            txt("TextTime", "", c(30, -34, 380, 52), 32, False, INK, False, "left"),
            btn("BtnPlay", "btn_play", c(405, 0, 140, 140)), avatar], active=hidden)
    def end_row(name, picture):
        return img(name, picture, rect(0, 1420, 1000, 170), [
            logo(), title, txt("TextScore", "", c(10, -34, 440, 52), 36, False, INK, False, "left"),
            img("Status", "status_waiting", c(405, 0, 140, 140), preserve=True), avatar], active=hidden)
    def invite_row(name, picture):
        # 0 the friendly logo, 1 title, 2 reject, 3 accept, 4 avatar.
        return img(name, picture, rect(0, 1420, 1000, 170), [
            logo("logo_friendly"), title, btn("BtnReject", "btn_close", c(270, 0, 120, 120)),
            btn("BtnAccept", "button_secondary_round", c(410, 0, 120, 120), (),
                [txt("TextAccept", "\u2713", inner(0, 4), 64, True, WHITE)]), avatar], active=hidden)
    games = canvas("Games", 0, [
        obj("Background", {"rect": full(), "image": {"picture": "bg_menu", "raycastTarget": False}}),
        btn("BtnBack", "btn_back", rect(-430, 1800, 150, 150), acts(act("/MultiMyGames", "actionBack"))),
        header("PanelMyGamesTitle", "MY GAMES", 1800, 640),
        btn("BtnRefresh", "btn_refresh", rect(430, 1800, 150, 150), [act(G, "actionRefresh")]),
        *tabs,
        obj("Rows", {"rect": full()}, [
            active_row("ActiveRow", "row_plain"), active_row("ActiveRow2", "row_second"),
            end_row("EndRow", "row_plain"), end_row("EndRow2", "row_second"),
            invite_row("InviteRow", "row_plain"), invite_row("InviteRow2", "row_second"),
            img("NoRow", "row_disabled", rect(0, 1420, 1000, 170),
                [txt("TextNoRow", "", inner(0, 0, -60, 0), 44, False, INK, True)], active=hidden)]),
        img("BannerStrip", "banner_ad_strip", rect(0, 84, 1080, 168))])
    objects += [games, notification_banner(), ws_loading_panel(), loading_panel(active=hidden), popup()]
    if MERGED: objects.append(notifier())
    write(OUT + "006_my_games.json",
          "Scene 6: My games. Back, the title and refresh along the top; the three tabs (active, ended,\n"
          "invitations with their count); the row templates, which the list copies downwards from where they\n"
          "stand, alternating plain and second, and the no-row line; the banner strip. Over it the new-match\n"
          "banner 65, the request overlay 55, loading 60 (also while a match's first game loads) and the\n"
          "popup 70.\n"
          "\n"
          "Layout on the 1080 x 1920 reference screen; colours, type sizes and button tints from\n"
          "content/pictures/STYLE.md.",
          {"format": 1, "name": "my_games", "objects": objects})

match_end()
leaderboard()
my_games()
