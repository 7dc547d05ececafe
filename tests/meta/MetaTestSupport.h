#pragma once
// A fresh in-memory preference store behind MyPrefs for every test, and the
// process values of a fresh process afterwards.
#include <gtest/gtest.h>

#include "ProcessStatics.h"
#include "meta/record/MyPrefs.h"
#include "platform/data/Prefs.h"

namespace ri::test {

struct PrefsFixture : ::testing::Test {
  PrefsStore store;
  void SetUp() override {
    store.OpenInMemory();
    MyPrefs::SetStore(&store);
  }
  void TearDown() override { ResetProcessStatics(); }
};

}  // namespace ri::test
