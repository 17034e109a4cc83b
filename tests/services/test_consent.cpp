// The consent flow: asked once per device, run once per program run after success, run again
// after an error, never holding ads back.
#include "services/ServiceWorld.h"

#include "services/LocalConsent.h"
#include "services/ServiceSwitches.h"

#include <gtest/gtest.h>

#include <vector>

using namespace svtest;

namespace {

const char* kConsentScene = R"({"name": "Splash", "components": {"adGDPR": {}}})";

struct ConsentTest : ::testing::Test {
    ServiceWorld w;
    void startScene(const char* file = "splash.json") {
        ASSERT_TRUE(w.load(kConsentScene, file).ok);
        w.run->runFor(1.0);
    }
};

TEST_F(ConsentTest, TheDialogIsShownOnceAndTheAnswerIsKept) {
    startScene();
    EXPECT_EQ(logCount("SS! startGDPR"), 1);
    EXPECT_FALSE(adGDPR::needGDPR());
    ASSERT_NE(w.overlay("ConsentDialog"), nullptr);
    // Ads do not wait for the answer.
    EXPECT_TRUE(adManager::canRequestAds());

    // The dialog stays up across a scene load until it is answered.
    ASSERT_TRUE(w.load(R"({"name": "Menu"})", "menu.json").ok);
    w.frames(2);
    ASSERT_NE(w.overlay("ConsentDialog"), nullptr);
    w.press("ConsentAgree");
    EXPECT_EQ(w.overlay("ConsentDialog"), nullptr);
    EXPECT_FALSE(adGDPR::needGDPR());

    w.restart();
    EXPECT_EQ(w.rt->settings->getInt(LocalConsent::answerKey), LocalConsent::Agreed);
    qe::clearLog();
    startScene();
    EXPECT_EQ(logCount("SS! startGDPR"), 1);        // the flow runs in the new program run...
    EXPECT_EQ(w.overlay("ConsentDialog"), nullptr); // ...but asks nothing
    EXPECT_FALSE(adGDPR::needGDPR());
    EXPECT_TRUE(adManager::canRequestAds());
}

TEST_F(ConsentTest, ADeclineIsKeptToo) {
    startScene();
    w.press("ConsentDecline");
    EXPECT_EQ(w.rt->settings->getInt(LocalConsent::answerKey), LocalConsent::Declined);
    w.restart();
    startScene();
    EXPECT_EQ(w.overlay("ConsentDialog"), nullptr);
}

TEST_F(ConsentTest, ASecondSceneStartAfterSuccessDoesNothing) {
    startScene();
    w.press("ConsentAgree");
    startScene("splash2.json");
    EXPECT_EQ(logCount("SS! startGDPR"), 1);
    EXPECT_EQ(w.overlay("ConsentDialog"), nullptr);
}

TEST_F(ConsentTest, AnErrorLetsTheFlowRunAgainAtTheNextSceneStart) {
    struct Case {
        int failure;
        const char* log;
    };
    for (Case c : std::vector<Case>{{1, "SS! consent: information update failed"},
                                    {2, "SS! consent: form failed to load"}}) {
        SCOPED_TRACE(c.failure);
        w.rt->session.reset(); // a fresh start of the consent flow
        qe::clearLog();
        w.setSwitch(ServiceSwitches::consentFail, c.failure);
        adManager::canRequestAds() = false;
        startScene();
        EXPECT_EQ(logCount(c.log), 1);
        EXPECT_TRUE(adGDPR::needGDPR());
        EXPECT_TRUE(adManager::canRequestAds());
        EXPECT_EQ(w.overlay("ConsentDialog"), nullptr);

        w.setSwitch(ServiceSwitches::consentFail, 0);
        startScene("splash2.json");
        EXPECT_EQ(logCount("SS! startGDPR"), 2);
        EXPECT_FALSE(adGDPR::needGDPR());
        ASSERT_NE(w.overlay("ConsentDialog"), nullptr);
        w.press("ConsentAgree");
        w.rt->settings->deleteKey(LocalConsent::answerKey); // the next case asks again
    }
}

} // namespace
