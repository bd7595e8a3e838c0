#include "gl/VertexList.h"

#include <new>

bool CVertexList::Allocate(int count) {
    Free();
    if (count < 0)
        return false;
    m_records.reset(new (std::nothrow) TexVertex[count]());
    if (!m_records)
        return false;
    m_count = count;
    return true;
}

bool CVertexList::SetVertex(int index, float x, float y, float z, float s, float t) {
    if (index < 0 || index >= m_count)
        return false;
    m_records[index] = TexVertex{s, t, x, y, z};
    return true;
}

void CVertexList::Draw(GLenum mode) const {
    glBegin(mode);
    // Each record's coordinate is issued after its position, so it takes effect
    // on the next vertex; the main window's quad table is laid out for that.
    for (int i = 0; i < m_count; ++i) {
        const TexVertex& v = m_records[i];
        glVertex3f(v.x, v.y, v.z);
        glTexCoord2f(v.s, v.t);
    }
    glEnd();
}

void CVertexList::Free() {
    m_records.reset();
    m_count = 0;
}
