#pragma once
// The queue implementations tests run on: the embedded queue in a folder of the test's own,
// and the broker queue under a name prefix of the test's own on the private broker that
// scripts/test.sh starts (scripts/broker.sh; its port in QOR_TEST_AMQP_PORT).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Runtime/Guid.h"

namespace qor::test {

// "sqlite" or "amqp", the parameter of the tests that run on both.
inline std::string QueueKindName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// The broker's port, or "" when no broker runs for the tests.
inline std::string BrokerPort() {
  const char* port = std::getenv("QOR_TEST_AMQP_PORT");
  return port ? port : "";
}

// The text of a queue implementation of the kind, with a fresh folder or prefix.
inline std::string QueueImpFor(const std::string& kind, const std::string& folder) {
  if (kind == "amqp") {
    std::string prefix = "t" + NewGuidText().substr(0, 8);
    return "QorXMLQueueLib.QorAmqpImp;host=127.0.0.1;port=" + BrokerPort() + ";prefix=" + prefix;
  }
  return "QorXMLQueueLib.QorFileImp;folder=" + folder;
}

}  // namespace qor::test

// Skips the test when it needs the broker and none could be started.
#define QOR_SKIP_WITHOUT_BROKER(kind)                                                              \
  do {                                                                                             \
    if ((kind) == "amqp" && ::qor::test::BrokerPort().empty()) {                                   \
      GTEST_SKIP() << "no AMQP broker for this run: QOR_TEST_AMQP_PORT is not set (scripts/test.sh " \
                      "starts one with scripts/broker.sh; it could not start or was not asked for)"; \
    }                                                                                              \
  } while (0)
