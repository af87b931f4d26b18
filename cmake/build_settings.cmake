# What differs from one studio's build to the next. Give a value with -D<name>=... when configuring; none of the
# keys and passwords belongs in the repository.

# compiled_setting(<name> <default> <description>) declares a setting that app/config.cpp reads as a macro.
macro(compiled_setting name default description)
  set(${name} "${default}" CACHE STRING "${description}")
  list(APPEND compiled_settings "${name}=\"${${name}}\"")
endmacro()

compiled_setting(PELMORA_MEDIATION_KEY "" "Application key of the ad-mediation service")
compiled_setting(PELMORA_ATTRIBUTION_TOKEN "" "App token of the attribution service")
compiled_setting(PELMORA_BANNER_UNIT "8719265031742916/5813092641" "Ad unit of the adaptive banner")
compiled_setting(PELMORA_COLLAPSIBLE_UNIT "8719265031742916/9160274381" "Ad unit of the collapsible banner")
compiled_setting(PELMORA_APP_OPEN_UNIT "8719265031742916/3605189274" "Ad unit of the app-open ad")
compiled_setting(PELMORA_GROUP_PAGE "" "Address of the studio's group page")
compiled_setting(PELMORA_POLICY_PAGE "" "Address of the privacy policy")
compiled_setting(PELMORA_TERMS_PAGE "" "Address of the terms of use")

# For whoever signs a package. They are never compiled in.
set(PELMORA_KEYSTORE_PASS "" CACHE STRING "Password of the signing keystore")
set(PELMORA_KEYALIAS_PASS "" CACHE STRING "Password of the signing key")
