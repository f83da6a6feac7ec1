/*
 * Turns the stored settings of each collider into a ColliderShape. The setters reject or repair
 * bad input, store the result and only then call ShapeChanged, so the new values are in place when
 * the base class hears of them. Shape builds a fresh value on each call and adds the offset there,
 * which keeps the stored sizes and points free of it.
 */
#include "engine/physics/shape_colliders.h"

#include <cmath>

#include "engine/log.h"

namespace cw {

namespace {
Vec2 Positive(Vec2 v, const char* what) {
    // The negated tests also catch NaN, which a plain v.x <= 0 would let through; fmax then drops
    // the NaN and gives 0.001. A size of (2, -1) becomes (2, 0.001).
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
    s.points = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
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
    // Worked out upright, then turned for a lying capsule. Each round end is four corners
    // whose edges touch its half circle, so the outline keeps the capsule's full width and
    // height and is a plain octagon when the capsule is a circle.
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? size_.x : size_.y;
    float along = vertical ? size_.y : size_.x;
    float r = across * 0.5f;
    float straight = std::fmax(along * 0.5f - r, 0.f);
    // Dividing by cos 22.5° puts the middles of the edges, not the corners, at distance r. For the
    // default 0.5 by 1 capsule, r and straight are 0.25 and corner is about 0.271, so the top edge
    // lies at 0.271 * sin 67.5° + 0.25 = 0.5.
    float corner = r / std::cos(Mathf::PI / 8);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    Vec2 o = offset();
    for (int i = 0; i < 8; ++i) {
        float a = Mathf::PI / 8 + i * Mathf::PI / 4;
        Vec2 p{corner * std::cos(a), corner * std::sin(a) + (i < 4 ? straight : -straight)};
        // (p.y, -p.x) is a quarter turn, not a mirror image, so the corners run counter-clockwise
        // in both directions.
        shape.points.push_back(vertical ? Vec2{o.x + p.x, o.y + p.y} : Vec2{o.x + p.y, o.y - p.x});
    }
    return shape;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // Too short a list keeps the old outline and skips ShapeChanged. Convexity is not checked
    // here.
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
