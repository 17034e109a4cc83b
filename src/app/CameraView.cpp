#include "app/CameraView.h"

namespace qe {

Mat4 CameraView::view() const {
    // Rows are the eye axes: x = screen right, y = up, z = backwards (eye space looks down -z).
    Vec3 axes[3] = {screenRight(), up(), -viewDirection()};
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        r.at(row, 3) = -axes[row].dot(pose.position);
    }
    return r;
}

Mat4 CameraView::projection(float aspect) const {
    return Mat4::perspective(fieldOfView, aspect, nearPlane, farPlane);
}

} // namespace qe
