#pragma once
// The friends panel of the multiplayer home: the friend list, fetched once per run of the program
// ("wsFriendlist") and then kept and changed in place by adds and removes; a search by name
// ("wsFriendSearch", at least 4 characters, and only while the list has room); and per row the add,
// remove and invite buttons. The new-game panel opens it by setting willOpen, which this component
// looks at every frame: it belongs on an object that stays active, not on the panel it shows.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSFriends : public qe::Behaviour {
public:
    static constexpr int minSearchChars = 4;
    static constexpr int maxFriends = 10;

    qe::ObjRef panelFriends, invateField, panelWsLoading, charSprites, noRowPrefab;
    std::vector<qe::ObjRef> friendPrefab; // two row templates; the first row uses the second
    float rowSpacing = 12;                // between rows, in reference pixels
    std::vector<qe::ObjRef> list;
    FriendsModel lastModel; // the entry whose button was pressed last
    WSRequester ws;

    static BaseFriendsModel& friendModel();
    static bool& hasFriendModel();
    static bool& willOpen();

    static void describe(qe::Describer& d);
    void start() override;
    void update() override { openPanel(); }

    void openPanel();
    void actionFriendList();
    void actionClear();
    void actionFriendSearch();
    void closeFriendPanel();
    void actionAddFriend(const FriendsModel& entry);
    void actionRemoveFriend(const FriendsModel& entry);
    void actionFriendInvate(const FriendsModel& entry);

    void fillData(const std::vector<FriendsModel>& model, bool showAdd);
    void noRowData(bool showAdd);
    void clearData();
    void addFriendData(const FriendsModel& entry);
    void removeFriendData(int id);

private:
    void wsAdd();
    void wsRemove();
    void wsInvite();
    void onFriendList(const std::string& body);
    void onSearch(const std::string& body);
    void onAdd(const std::string& body);
    void onRemove(const std::string& body);
    void onInvite(const std::string& body);
    std::string fieldText() const;
};
