# Empty custom commands generated dependencies file for rv_content.
# This may be replaced when dependencies are built.
