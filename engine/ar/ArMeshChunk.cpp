/*
 * Counts a chunk's vertices, with 0 for an empty mesh ref.
 */
#include "engine/ar/ArMeshChunk.h"

namespace kiln {

std::size_t ArMeshChunk::vertexCount() const {
    const Mesh* m = mesh_.get();
    return m != nullptr ? m->vertexCount() : 0;
}

}  // namespace kiln
