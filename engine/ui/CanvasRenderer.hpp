// Meshes drawn on a canvas: the mesh data a user-interface graphic hands over, and the renderer that
// keeps what it was last given (headless, nothing is drawn).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 size{};
};

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // The box around the vertices.
    Bounds GetBounds() const;
};

class CanvasRenderer : public Component {
public:
    const Mesh* GetMesh() const { return m_Mesh.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_Mesh = std::move(mesh); }
    const std::string& Texture() const { return m_Texture; }
    void SetTexture(std::string texture) { m_Texture = std::move(texture); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool Cull() const { return m_Cull; }
    void SetCull(bool cull) { m_Cull = cull; }

private:
    std::shared_ptr<const Mesh> m_Mesh;
    std::string m_Texture;
    Color m_Color = Color::White();
    bool m_Cull = false;
};

}  // namespace engine
