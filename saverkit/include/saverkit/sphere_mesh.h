// SPDX-License-Identifier: MIT
#pragma once
// A filled GLU sphere as one indexed triangle list, for engines that draw the
// same small sphere hundreds of times a frame without lighting.
//
// gluSphere works out its vertices again on every call and sends them one by
// one as two triangle fans and a quad strip per band of stacks, which the
// software renderer takes as that many separate primitives. The mesh holds
// the very same positions, bit for bit (the same single-precision arithmetic
// on the same sines and cosines), and lists each triangle with its corners in
// the order the renderer itself splits those fans and strips into triangles,
// the fans first and then the bands from the top down, as gluSphere sends
// them. Drawn with glDrawElements under the same matrices and colour it
// covers exactly the pixels gluSphere covers, at a fraction of the cost.
//
// It matches a quadric with the default orientation (outside) and draw style
// (fill) and no texture coordinates. It has no normals: without lighting a
// sphere's normals change nothing on screen.

#include <cstdint>
#include <vector>

namespace saverkit {

struct SphereMesh {
    std::vector<float> positions;   // x, y, z of each vertex
    std::vector<uint16_t> indices;  // three per triangle, in drawing order
};

// The triangles gluSphere(quadric, radius, slices, stacks) fills; slices from
// 2 and stacks from 2 up to gluSphere's own limit of 239 each.
SphereMesh sphereMesh(double radius, int slices, int stacks);

// Draws copies of a mesh from client-side arrays: while it lives the vertex
// array points at the mesh (enabled on making, disabled on leaving), and each
// draw() is one glDrawElements in the current matrices and colour. Client
// arrays rather than a buffer object, so nothing depends on which GL context
// is current. Buffer objects bound on making are set aside and bound again on
// leaving.
class SphereMeshDrawing {
public:
    explicit SphereMeshDrawing(const SphereMesh& mesh);
    ~SphereMeshDrawing();
    SphereMeshDrawing(const SphereMeshDrawing&) = delete;
    SphereMeshDrawing& operator=(const SphereMeshDrawing&) = delete;
    void draw() const;

private:
    const SphereMesh& mesh_;
    int arrayBuffer_ = 0, elementBuffer_ = 0;
};

}  // namespace saverkit
