// SPDX-License-Identifier: MIT
#include "lumora/view.h"

#include <algorithm>

View::View(Rect frame) : frame_(frame) {}

View::~View() = default;

void View::setFrameSize(Size size) {
    frame_.width = size.width;
    frame_.height = size.height;
}

void View::setFrameOrigin(double x, double y) {
    frame_.x = x;
    frame_.y = y;
}

// The parent takes ownership; the returned pointer is for access only and dangles once the view is
// removed or its parent destroyed. Null gives null.
View* View::addSubview(std::unique_ptr<View> subview) {
    if (!subview) return nullptr;
    if (subview->superview_) subview->removeFromSuperview();
    subview->superview_ = this;
    subviews_.push_back(std::move(subview));
    return subviews_.back().get();
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    auto& siblings = parent->subviews_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<View>& v) { return v.get() == this; });
    if (it == siblings.end()) return;
    // Ownership moves out first because erasing the element directly would destroy this view
    // before superview_ is cleared. Callers must not touch the view after this method returns.
    std::unique_ptr<View> self = std::move(*it);
    siblings.erase(it);
    superview_ = nullptr;
    // self goes out of scope here: the hierarchy held the only reference.
}
