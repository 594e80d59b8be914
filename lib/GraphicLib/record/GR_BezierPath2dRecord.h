#pragma once
// The path record of drawing files: u16 point count, the on-curve flags packed
// eight to a byte (least significant bit first), then the points as float
// pairs.

class CPersistentStore;
class GR_BezierPath2d;

// Throws DB_Exception for a path of more points than the record can count.
CPersistentStore& operator<<(CPersistentStore& store, GR_BezierPath2d const& path);
// Throws DB_Exception, the path unchanged, when the record is longer than the
// data left or holds a coordinate outside the drawing space.
CPersistentStore& operator>>(CPersistentStore& store, GR_BezierPath2d& path);
