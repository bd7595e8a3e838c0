// A counted array of textured vertices, drawn in immediate mode.
#pragma once

#include <GL/gl.h>

#include <memory>

struct TexVertex {
    // SetVertex fills a record by position, so reordering these fields would silently mix them up.
    float s, t;
    float x, y, z;
};

class CVertexList {
  public:
    CVertexList() = default;
    ~CVertexList() { Free(); }
    CVertexList(const CVertexList&) = delete;
    CVertexList& operator=(const CVertexList&) = delete;

    // Drops the old records first, so a failed call leaves the list empty.
    bool Allocate(int count);
    bool SetVertex(int index, float x, float y, float z, float s, float t);
    void Draw(GLenum mode) const;
    void Free();

    int Count() const { return m_count; }
    const TexVertex* Records() const { return m_records.get(); }

  private:
    // Zero whenever m_records is null, which keeps SetVertex and Draw from indexing it.
    int m_count = 0;
    std::unique_ptr<TexVertex[]> m_records;
};
