# The three deliverables from one code base: VST3 module, VST2 plug-in and the
# standalone program. Subdirectories add their sources to the shared code
# target Zelvino_Mk2 with target_sources.
juce_set_vst2_sdk_path(${PROJECT_SOURCE_DIR}/sdk/vst2)

juce_add_plugin(Zelvino_Mk2
    PRODUCT_NAME "Zelvino Mk2"
    PLUGIN_NAME "Zelvino Mk2"
    COMPANY_NAME "Velmora"
    VERSION 1.0.2
    PLUGIN_MANUFACTURER_CODE Xvq0
    PLUGIN_CODE QRV7
    FORMATS VST3 VST Standalone
    VST3_CATEGORIES Fx Delay Reverb Stereo
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    NEEDS_CURL TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(Zelvino_Mk2 PUBLIC ${ZELVINO_JUCE_DEFINITIONS}
    JUCE_VST3_CAN_REPLACE_VST2=0)
target_include_directories(Zelvino_Mk2 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(Zelvino_Mk2
    PRIVATE juce::juce_audio_utils juce::juce_gui_extra
    PUBLIC zelvino_engine CURL::libcurl
           juce::juce_recommended_config_flags)

# Test programs and tools link the shared code (JUCE is compiled once, into it)
# and see the same headers and definitions as the plug-in's own sources.
function(zelvino_link_shared_code target)
    target_link_libraries(${target} PRIVATE Zelvino_Mk2)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Zelvino_Mk2,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Zelvino_Mk2,COMPILE_DEFINITIONS>)
endfunction()

# Hosts list a VST2 plug-in by its file name: "Zelvino Mk2.so", not "libZelvino Mk2.so".
set_target_properties(Zelvino_Mk2_VST PROPERTIES PREFIX "")

# The plug-in modules export their entry points and nothing else, whatever
# the libraries linked into them declare.
foreach(format VST3 VST)
    set(exports ${PROJECT_SOURCE_DIR}/cmake/${format}Exports.map)
    target_link_options(Zelvino_Mk2_${format} PRIVATE "LINKER:--version-script=${exports}")
    set_property(TARGET Zelvino_Mk2_${format} APPEND PROPERTY LINK_DEPENDS ${exports})
endforeach()
