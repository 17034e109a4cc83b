/*
 * Checks that a user id set through WSUtility can be read back at once, but reaches the settings
 * file only with a flush.
 */
#include "online/WSUtility.h"
#include "platform/settings/SettingsStore.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

TEST(WSUtility, UserIdIsStoredWithoutAnImmediateFlush) {
    qetest::TestWorld w(qetest::probeRegistry());
    EXPECT_EQ(WSUtility::getUID(), 0);
    WSUtility::setUID(4711);
    EXPECT_EQ(WSUtility::getUID(), 4711);
    // A second store on the same file sees what is on disk, not what the running store holds in
    // memory.
    qe::SettingsStore onDisk(w.rt->settings->filePath());
    onDisk.load();
    EXPECT_FALSE(onDisk.hasKey("MULTIUSERID")); // not yet on disk
    w.rt->settings->flush();
    onDisk.load();
    EXPECT_EQ(onDisk.getInt("MULTIUSERID"), 4711);
}
