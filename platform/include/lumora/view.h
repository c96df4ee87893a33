// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "lumora/geometry.h"

// A rectangle in a view hierarchy. A view owns its subviews; removing a view
// from its superview destroys it.
class View {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const { return frame_; }
    virtual void setFrameSize(Size size);
    void setFrameOrigin(double x, double y);

    // Takes ownership of the subview and returns it.
    View* addSubview(std::unique_ptr<View> subview);
    // Detaches this view from its superview, which destroys it.
    void removeFromSuperview();
    View* superview() const { return superview_; }
    const std::vector<std::unique_ptr<View>>& subviews() const { return subviews_; }

private:
    Rect frame_;
    View* superview_ = nullptr;
    std::vector<std::unique_ptr<View>> subviews_;
};
