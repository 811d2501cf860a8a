// A faded group of one shape, drawn as that shape in a faded colour.
//
// librsvg draws an element with an opacity as a group: the element into a surface of its own,
// then that surface through the opacity as a mask. Recorded as a script, every such group is an
// intermediate picture and a mask at each rasterisation. When the group holds a single fill or
// stroke, the same pixels come from drawing that shape with its colours' alpha times the
// opacity, straight onto the drawing: no intermediate, no mask.
#pragma once

#include <string>

namespace platform {

// `script` (CairoScript as cairo's script writer writes it) with each group of a single fill or
// stroke in a solid colour or a gradient drawn directly in its faded colours. Groups of more than
// one shape, and every group of a script that clips (a fresh context would lose the clip), stay
// as they are.
std::string flattenSingleShapeGroups(const std::string& script);

}  // namespace platform
