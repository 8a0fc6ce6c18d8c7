#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

struct PhoneScreenRefs;

// The shop ("shop": pages of rows over the catalogue and the item view) and the desk-skin picker
// ("skins": one row a skin and its three leaving buttons), each under `parent`, hidden until shown.
kiln::GameObject& BuildShopScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildSkinsScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);

}  // namespace wispdeck
