#include "engine/physics/shape_colliders.h"

#include <cmath>

#include "engine/log.h"

namespace cw {

namespace {
Vec2 Positive(Vec2 v, const char* what) {
    if (!(v.x > 0) || !(v.y > 0)) {
        Log::Warning(Str(what, ": size must be positive, got (", v.x, ", ", v.y, ")"));
        return {std::fmax(v.x, 0.001f), std::fmax(v.y, 0.001f)};
    }
    return v;
}
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = Positive(size, "BoxCollider2D");
    ShapeChanged();
}

ColliderShape BoxCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    Vec2 h = size_ * 0.5f, o = offset();
    s.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    return s;
}

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0)) {
        Log::Warning(Str("CircleCollider2D: radius must be positive, got ", radius));
        radius = 0.001f;
    }
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset();
    s.radius = radius_;
    return s;
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = Positive(size, "CapsuleCollider2D");
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider2D::Shape() const {
    // Worked out as a vertical capsule, then turned for a horizontal one: each round end
    // is four corners of its half circle.
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? size_.x : size_.y;
    float along = vertical ? size_.y : size_.x;
    float r = across * 0.5f;
    float straight = std::fmax(along * 0.5f - r, 0.f);
    const float c = 0.5f, s60 = 0.8660254f;  // cos and sin of 60 degrees
    std::vector<Vec2> pts = {{r, straight},        {r * c, straight + r * s60},   {-r * c, straight + r * s60},
                             {-r, straight},       {-r, -straight},               {-r * c, -straight - r * s60},
                             {r * c, -straight - r * s60}, {r, -straight}};
    if (straight == 0) pts = {pts[0], pts[1], pts[2], pts[3], pts[5], pts[6]};
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    Vec2 o = offset();
    for (Vec2 p : pts) shape.points.push_back(vertical ? Vec2{o.x + p.x, o.y + p.y} : Vec2{o.x + p.y, o.y - p.x});
    return shape;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < 3) {
        Log::Error(Str("PolygonCollider2D: an outline needs at least 3 points, got ", points.size()));
        return;
    }
    points_ = std::move(points);
    ShapeChanged();
}

ColliderShape PolygonCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    for (Vec2 p : points_) s.points.push_back(p + offset());
    return s;
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < 2) {
        Log::Error(Str("EdgeCollider2D: an edge needs at least 2 points, got ", points.size()));
        return;
    }
    points_ = std::move(points);
    ShapeChanged();
}

ColliderShape EdgeCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Edges;
    for (Vec2 p : points_) s.points.push_back(p + offset());
    return s;
}

}  // namespace cw
