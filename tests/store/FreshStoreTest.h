#pragma once

#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "engine/UserDefault.h"

namespace store_test {

// Each test starts on a fresh store in memory, with a scratch folder for the files it opens.
class FreshStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::openInMemory(); }
    void TearDown() override { engine::UserDefault::close(); }

    TempDir dir_;
    const std::string path_ = dir_.file("save.db");
};

}  // namespace store_test
