// SPDX-License-Identifier: MIT
#include "saverkit/sphere_mesh.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace saverkit {
namespace {

// GLU's value of pi, in double precision like its angle arithmetic.
constexpr double kGluPi = 3.14159265358979323846;
// gluSphere keeps at most this many slices and stacks.
constexpr int kMostDivisions = 239;

// The three corners of one triangle, in the order given.
void addTriangle(std::vector<uint16_t>& indices, uint16_t a, uint16_t b, uint16_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// A triangle fan as the renderer splits it: (centre, previous, next) for
// every rim vertex after the first.
void addFan(std::vector<uint16_t>& indices, uint16_t centre, const std::vector<uint16_t>& rim) {
    for (std::size_t k = 1; k < rim.size(); ++k) addTriangle(indices, centre, rim[k - 1], rim[k]);
}

// A quad strip as the renderer splits it: for each quad after vertices
// v[n-3] .. v[n], the triangles (v[n-3], v[n-2], v[n]) and (v[n-1], v[n-3], v[n]).
void addQuadStrip(std::vector<uint16_t>& indices, const std::vector<uint16_t>& strip) {
    for (std::size_t n = 3; n < strip.size(); n += 2) {
        addTriangle(indices, strip[n - 3], strip[n - 2], strip[n]);
        addTriangle(indices, strip[n - 1], strip[n - 3], strip[n]);
    }
}

}  // namespace

SphereMesh sphereMesh(double radius, int slices, int stacks) {
    slices = std::clamp(slices, 2, kMostDivisions);
    stacks = std::clamp(stacks, 2, kMostDivisions);
    // Around the axis (a) and along it (b), each in single precision as the
    // vertices are computed from them; angles go through a float too.
    std::vector<float> sinA(slices + 1), cosA(slices + 1), sinB(stacks + 1), cosB(stacks + 1);
    for (int i = 0; i < slices; ++i) {
        const float angle = static_cast<float>(2 * kGluPi * i / slices);
        sinA[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        cosA[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
    }
    for (int j = 0; j <= stacks; ++j) {
        const float angle = static_cast<float>(kGluPi * j / stacks);
        sinB[j] = static_cast<float>(radius * std::sin(static_cast<double>(angle)));
        cosB[j] = static_cast<float>(radius * std::cos(static_cast<double>(angle)));
    }
    // The ends come to a point, and the last slice closes on the first.
    sinB[0] = 0;
    sinB[stacks] = 0;
    sinA[slices] = sinA[0];
    cosA[slices] = cosA[0];

    SphereMesh mesh;
    auto addVertex = [&mesh](float x, float y, float z) {
        mesh.positions.insert(mesh.positions.end(), {x, y, z});
        return static_cast<uint16_t>(mesh.positions.size() / 3 - 1);
    };
    // ring[j][i]: the vertex at stack j, slice i (i = slices repeats i = 0's
    // position, as gluSphere's closing vertex does).
    std::vector<std::vector<uint16_t>> ring(stacks + 1);
    for (int j = 1; j < stacks; ++j)
        for (int i = 0; i <= slices; ++i) ring[j].push_back(addVertex(sinB[j] * sinA[i], sinB[j] * cosA[i], cosB[j]));
    const auto r = static_cast<float>(radius);
    const uint16_t top = addVertex(0.0f, 0.0f, r);
    const uint16_t bottom = addVertex(0.0f, 0.0f, static_cast<float>(-radius));

    // The top fan runs round the first ring backwards, the bottom fan round
    // the last ring forwards; then the bands between the rings, each a strip
    // that alternates between its lower and its upper ring.
    addFan(mesh.indices, top, std::vector<uint16_t>(ring[1].rbegin(), ring[1].rend()));
    addFan(mesh.indices, bottom, ring[stacks - 1]);
    for (int j = 1; j < stacks - 1; ++j) {
        std::vector<uint16_t> strip;
        for (int i = 0; i <= slices; ++i) {
            strip.push_back(ring[j + 1][i]);
            strip.push_back(ring[j][i]);
        }
        addQuadStrip(mesh.indices, strip);
    }
    return mesh;
}

SphereMeshDrawing::SphereMeshDrawing(const SphereMesh& mesh) : mesh_(mesh) {
    // With a buffer object bound the pointers below would be read as offsets
    // into it.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer_);
    if (arrayBuffer_) glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (elementBuffer_) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh_.positions.data());
}

SphereMeshDrawing::~SphereMeshDrawing() {
    glDisableClientState(GL_VERTEX_ARRAY);
    if (arrayBuffer_) glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    if (elementBuffer_) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer_));
}

void SphereMeshDrawing::draw() const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh_.indices.size()), GL_UNSIGNED_SHORT, mesh_.indices.data());
}

}  // namespace saverkit
