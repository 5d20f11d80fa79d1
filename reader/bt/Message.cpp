#include "reader/bt/Message.h"

namespace reader {

std::shared_ptr<Message> Message::make(std::int32_t what, std::int32_t arg1, std::int32_t arg2,
                                       ns::Value obj) {
    auto m = std::make_shared<Message>();
    m->setWhat(what);
    m->setArg1(arg1);
    m->setArg2(arg2);
    m->setObj(std::move(obj));
    return m;
}

}  // namespace reader
