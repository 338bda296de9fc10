#include <eng/Object.h>

#include <vector>

namespace eng {
namespace {
// Immortal on purpose: objects may be released during static destruction.
std::vector<Object*>& pool() {
    static auto* p = new std::vector<Object*>();
    return *p;
}
}  // namespace

Object::Object() {
    poolIndex_ = int(pool().size());
    pool().push_back(this);
}

Object::~Object() {
    if (poolIndex_ >= 0) {
        auto& p = pool();
        Object* last = p.back();
        p[std::size_t(poolIndex_)] = last;
        last->poolIndex_ = poolIndex_;
        p.pop_back();
        poolIndex_ = -1;
    }
}

void Object::release() {
    --refCount_;
    if (refCount_ <= 0 && poolIndex_ < 0) delete this;
}

void drainFloatingObjects() {
    auto& p = pool();
    // One at a time: deleting an object may release (and delete) others, or
    // create new floating ones.
    while (!p.empty()) {
        Object* o = p.back();
        p.pop_back();
        o->poolIndex_ = -1;
        if (o->refCount_ <= 0) delete o;
    }
}

std::size_t floatingObjectCount() { return pool().size(); }

}  // namespace eng
