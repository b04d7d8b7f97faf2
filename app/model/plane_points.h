#pragma once
// Plain points held in program memory (survey computations, highlight lists, polygon rings) and the
// owning collection that keeps them in insertion order, indexed by X and by key.
#include <map>
#include <string>
#include <vector>

struct gPoint {
    gPoint() = default;
    gPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}

    // Field 1 of the name at "|", trimmed: the point's number or name.
    std::u16string GetKey() const;
    // The name becomes key|f2|f3|f4|f5|f6 from the current fields (2 to 5 trimmed, 6 as it is):
    // always six fields, any further ones dropped.
    void SetKey(const std::u16string& key);

    double x = 0, y = 0, z = 0;
    int penDown = 0;
    void* entity = nullptr;
    int colour = 0;
    int width = 0;
    std::u16string name;
};

class gNodes {
public:
    gNodes() = default;
    gNodes(const gNodes&) = delete;
    gNodes& operator=(const gNodes&) = delete;
    virtual ~gNodes();

    int Count() const;
    // Null out of range.
    gPoint* Get(int i) const;
    // A new point with an empty name, always stored.
    gPoint* AddPoint(double x, double y, double z);
    // Takes p unless another point already holds its non-empty key: then p is not stored, stays the
    // caller's, and is answered all the same.
    gPoint* Insert(gPoint* p);
    // Exact comparison, no trimming.
    gPoint* FindByName(const std::u16string& key) const;
    void RemoveLast();
    void Clear();
    // Half the trapezoid sum over consecutive points, without a closing term: a ring that repeats
    // its first point is positive clockwise, negative counter-clockwise.
    double SignedArea() const;

private:
    std::vector<gPoint*> points;
    std::multimap<double, gPoint*> byX;
    std::multimap<std::u16string, gPoint*> byKey;
};
