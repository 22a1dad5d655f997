// A template (prefab): a named factory that builds an object tree under a root it is given.
// Instantiating the template named "8" makes an object named "8(Clone)".
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velorand {

class GameObject;

struct Template {
  std::string name;
  // Builds the tree's components and children under `root` (whose name is already set).
  std::function<void(GameObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace velorand
