#include "payment/MPOS.h"

namespace payment {

MPOS MPOS::fromListSn(const ns::Value& listSn) {
    MPOS mpos;
    if (const ns::Array* list = listSn.array()) {
        for (const ns::Value& entry : *list) {
            if (entry["设备类型"].stringValue() == "mpos") {
                mpos.SN = entry["小蜂鸟编号"].stringValue();
                break;
            }
        }
    }
    return mpos;
}

}  // namespace payment
