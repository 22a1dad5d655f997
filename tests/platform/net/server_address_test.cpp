/*
 * Checks the order in which the server address is chosen: the first argument unless null or empty,
 * then settings.conf, then kDefaultServer.
 */
#include "platform/net/server_address.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"

namespace velorand::net {
namespace {

TEST(ServerAddressTest, EnvironmentThenSettingsFileThenTheLocalServer) {
  testing::TempDir data;
  EXPECT_EQ(ServerBaseAddress(nullptr, data.path()), kDefaultServer);
  EXPECT_EQ(ServerBaseAddress("", data.path()), kDefaultServer);
  // The temporary stream closes when this statement ends, so the file is complete before it is
  // read.
  std::ofstream(data.path() / "settings.conf")
      << "# where the maps come from\nother = 1\n server = https://maps.example/v2 \n";
  EXPECT_EQ(ServerBaseAddress(nullptr, data.path()), "https://maps.example/v2/");
  EXPECT_EQ(ServerBaseAddress("http://127.0.0.1:9000", data.path()), "http://127.0.0.1:9000/");
}

}  // namespace
}  // namespace velorand::net
