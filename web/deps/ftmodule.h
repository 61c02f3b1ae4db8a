/* The FreeType modules the page's text needs: TrueType faces (the DejaVu fonts), the light
   auto-hinter the labels ask for, and the anti-aliased and monochrome renderers. Replaces
   FreeType's own list, which registers every driver and so links every one of them. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
