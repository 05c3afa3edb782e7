// Registers the shell's components with the component registry so scene files can create them.
//
//   RegisterShellTypes()   once per process, before scenes load (repeated calls are harmless)
//
// Types: Panel, PanelItem, PanelMain, PanelOpenButton, PanelCloseButton, CanvasAnimator, Escape,
// EscapeMain, Exit, InitSceneLoader, EffectButton, BeggarAnimation, AnimManager.
#pragma once

namespace shell {

void RegisterShellTypes();

}  // namespace shell
