# Placeholder: the embedded icons, logo and typeface are generated here.
