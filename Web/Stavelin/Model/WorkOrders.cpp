#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin {

std::shared_ptr<Workorder> WorkOrders::Add(const std::shared_ptr<Workorder>& order) {
  orders_.Add(order, order->UniqueID());
  return order;
}

bool WorkOrders::Exists(const Index& index) const {
  return orders_.Exists(index) && orders_.Item(index) != nullptr;
}

}  // namespace qor::stavelin
