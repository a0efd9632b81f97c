#pragma once
// ICallBack: how the work-order search form hands the filters of a new search back to the
// one who showed it: the form makes a new request record and the callee fills it from the
// form and sends it.

namespace qor::ashgrove {

struct cParams;

class ICallBack {
 public:
  virtual ~ICallBack() = default;
  virtual void WorkOrderOK(cParams& Params) = 0;
};

}  // namespace qor::ashgrove
