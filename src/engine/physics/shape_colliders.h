#pragma once
// The collider shapes: box, circle, capsule, convex polygon and edge chain. Sizes are in
// the object's own space and grow with its scale.
#include <vector>

#include "engine/physics/collider2d.h"

namespace cw {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    ColliderShape Shape() const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends along its direction, as an eight-cornered outline; an egg is a
// vertical capsule.
class CapsuleCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);
    ColliderShape Shape() const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A convex outline (any winding). Outlines with more than eight corners are split into
// pieces that share the first corner.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of line segments that collides on both sides (floors, walls).
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace cw
