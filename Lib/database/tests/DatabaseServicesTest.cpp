// The internal services a part of a model keeps of its model's database: the database's own, taken
// anew for another database, and holding neither alive.

#include <gtest/gtest.h>

#include <memory>

#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/DatabaseServices.h"
#include "interfaces/testing/MockDDWorkerDB.h"

namespace qv::testing {
namespace {

TEST(DatabaseServices, AreThoseOfTheDatabaseGivenAndHoldNeitherAlive) {
  DatabaseServices services;
  EXPECT_EQ(services.Of(nullptr), nullptr);

  auto first = std::make_shared<CDDWorkerDB>();
  const std::weak_ptr<CDDWorkerDB> firstGone = first;
  EXPECT_EQ(services.Of(first).get(), static_cast<IDDWorkerDBInternal*>(first.get()));
  EXPECT_EQ(services.Of(first).get(), static_cast<IDDWorkerDBInternal*>(first.get()));  // kept
  first.reset();
  EXPECT_TRUE(firstGone.expired());

  // A database made after the first one is gone is another one.
  auto second = std::make_shared<CDDWorkerDB>();
  const std::weak_ptr<CDDWorkerDB> secondGone = second;
  auto ofSecond = services.Of(second);
  EXPECT_EQ(ofSecond.get(), static_cast<IDDWorkerDBInternal*>(second.get()));
  second.reset();
  EXPECT_FALSE(secondGone.expired()) << "the services handed out are a share of the database";
  ofSecond.reset();
  EXPECT_TRUE(secondGone.expired());

  // A database without the services has none, and the one before is not taken for it.
  const auto bare = std::make_shared<MockDDWorkerDB>();
  EXPECT_EQ(services.Of(bare), nullptr);
  auto third = std::make_shared<CDDWorkerDB>();
  EXPECT_EQ(services.Of(third).get(), static_cast<IDDWorkerDBInternal*>(third.get()));
  EXPECT_EQ(services.Of(bare), nullptr);
}

}  // namespace
}  // namespace qv::testing
