// What the four calculator windows share: opening, building, closing.
#include <gtest/gtest.h>

#include "calculators/Adubacao02.h"
#include "calculators/Adubacao03.h"
#include "calculators/Adubacao04.h"
#include "calculators/Calagem02.h"
#include "calculators/CalculadoraFixture.h"
#include "calculators/ModuloAdubacao.h"

using ui::PointerKind;

namespace {
// Returns "(oculto)" for a hidden control, so a hidden result never compares equal to its shown
// text.
std::string Mostrado(const ui::Control& c, const std::string& texto) {
  return c.Visible() ? texto : "(oculto)";
}

// Per window: the results as shown, a change that moves them away from the
// defaults, and what its closing does to the main window's Label2.
struct Liming {
  using Janela = Calagem02;
  // Expected rectangle of Image1 after stretching.
  static constexpr ui::Rect kImagem{7980, 2415, 2055, 4095};
  // Pixel width and height of the picture loaded into Image1.
  static constexpr int kPixels[2] = {140, 298};
  // Whether closing this window hides the main window's Label2.
  static constexpr bool kEscondeLabel2 = false;
  // Whether a list change logs an hourglass before the arrow.
  static constexpr bool kAmpulhetaAoCalcular = false;
  static std::vector<std::string> Resultados(Janela& j) {
    return {Mostrado(j.c().Label21, j.c().Label21.Caption()),
            Mostrado(j.c().Label16, j.c().Label16.Caption())};
  }
  static std::vector<std::string> Padroes() {
    return {"Reatividade do calcário: 87.0 %",
            "QUANTIDADE RECOMENDADA: 1.6 t/ha (Necessidade de calagem)"};
  }
  // Leaves the fractions inconsistent, results hidden.
  static void Altera(Janela& j) { j.c().Combo1[3].Select(0.75); }
  // List 8 is the CTC list; choosing 6 moves it off the 5.0 default.
  static void MudaUmaLista(Janela& j) { j.c().Combo1[8].Select(6); }
};

struct Nitrogen {
  using Janela = Adubacao02;
  static constexpr ui::Rect kImagem{240, 480, 5895, 7455};
  static constexpr int kPixels[2] = {381, 463};
  static constexpr bool kEscondeLabel2 = true;
  static constexpr bool kAmpulhetaAoCalcular = true;
  // The list's text and entry count are part of the results, so reopening must restore list 0 as
  // well.
  static std::vector<std::string> Resultados(Janela& j) {
    return {Mostrado(j.c().Label10, j.c().Label10.Caption()), j.c().Combo1[0].Text(),
            std::to_string(j.c().Combo1[0].ListCount())};
  }
  static std::vector<std::string> Padroes() { return {"83.5 kg N/ha", "3000", "57"}; }
  // Moves three option groups and the first list away from their defaults.
  static void Altera(Janela& j) {
    j.c().Option10[1].SetValue(true);
    j.c().Option1[1].SetValue(true);
    j.c().Option30[2].SetValue(true);
    j.c().Combo1[0].Select(600);
  }
  static void MudaUmaLista(Janela& j) { j.c().Combo1[0].Select(1800); }
};

struct Phosphorus {
  using Janela = Adubacao03;
  static constexpr ui::Rect kImagem{6300, 840, 5415, 6975};
  static constexpr int kPixels[2] = {374, 459};
  static constexpr bool kEscondeLabel2 = true;
  static constexpr bool kAmpulhetaAoCalcular = true;
  // Also records whether the placeholder Image2 shows; right after opening it does not.
  static std::vector<std::string> Resultados(Janela& j) {
    return {Mostrado(j.c().Frame4, j.c().Label26.Caption()),
            Mostrado(j.c().Frame4, j.c().Label11.Caption()),
            j.c().Image2.Visible() ? "Image2" : "-"};
  }
  static std::vector<std::string> Padroes() {
    return {"Necessidade de P  O  : 22.7 kg/ha",
            "Necessidade de fertilizante fosfatado: 113.7 kg/ha", "-"};
  }
  static void Altera(Janela& j) {
    j.c().Combo1[0].Select(100);
    j.c().Combo1[4].Select(3960);
  }
  static void MudaUmaLista(Janela& j) { j.c().Combo1[0].Select(30); }
};

struct Potassium {
  using Janela = Adubacao04;
  static constexpr ui::Rect kImagem{5880, 945, 5655, 6855};
  static constexpr int kPixels[2] = {377, 456};
  static constexpr bool kEscondeLabel2 = true;
  static constexpr bool kAmpulhetaAoCalcular = true;
  // Frame4's height shows whether the warning row is open.
  static std::vector<std::string> Resultados(Janela& j) {
    return {Mostrado(j.c().Frame4, j.c().Label26.Caption()),
            Mostrado(j.c().Frame4, j.c().Label11.Caption()),
            Mostrado(j.c().Label7, j.c().Label7.Caption()), std::to_string(j.c().Frame4.Height())};
  }
  static std::vector<std::string> Padroes() {
    return {"Necessidade de K  O: 41.2 kg/ha", "Necessidade de fertilizante potássico: 68.6 kg/ha",
            "(oculto)", "1545"};
  }
  // A need over 50 kg/ha: warning shown, frame taller.
  static void Altera(Janela& j) { j.c().Combo1[0].Select(0.01); }
  // List 1 is the CTC list.
  static void MudaUmaLista(Janela& j) { j.c().Combo1[1].Select(6); }
};
}  // namespace

template <class W>
class CalculatorFrame : public Calculadoras {
 protected:
  using Janela = typename W::Janela;
};

using Windows = ::testing::Types<Liming, Nitrogen, Phosphorus, Potassium>;
// Names each typed instance after its window's kName instead of a number.
class WindowNames {
 public:
  template <class W>
  static std::string GetName(int) {
    return W::Janela::kName;
  }
};
TYPED_TEST_SUITE(CalculatorFrame, Windows, WindowNames);

TYPED_TEST(CalculatorFrame, OpensModallyWithTheDefaultsResultsAndNoMessage) {
  using J = typename TestFixture::Janela;
  std::vector<std::string> resultados;
  bool aberta = false;
  // The checks run inside the modal loop; values are copied out so they can be compared after it
  // returns.
  this->template AbreModal<J>([&](J& j) {
    aberta = j.IsLoaded() && j.IsVisible() && j.IsModal();
    resultados = TypeParam::Resultados(j);
    EXPECT_EQ(j.Caption(), kTitulo);
    EXPECT_EQ(j.BackColor(), ui::kWhite);
    EXPECT_EQ(j.Design(), (ui::Rect{0, 0, 11910, 8340}));
  });
  EXPECT_TRUE(aberta);
  EXPECT_EQ(resultados, TypeParam::Padroes());
  EXPECT_TRUE(this->backend.Messages().empty());
  // Hourglass while it was built, arrow once it was ready.
  const auto& ponteiros = this->backend.PointerLog();
  // An hourglass first and an arrow last show that the pointer was restored after building.
  ASSERT_FALSE(ponteiros.empty());
  EXPECT_EQ(ponteiros.front().kind, PointerKind::Hourglass);
  EXPECT_EQ(ponteiros.back().kind, PointerKind::Arrow);
}

TYPED_TEST(CalculatorFrame, MenusAreVoltarAndTheHiddenCompute) {
  using J = typename TestFixture::Janela;
  J& j = this->template Abre<J>();
  EXPECT_EQ(j.c().MenuVoltar.Caption(), "&Voltar");
  EXPECT_TRUE(j.c().MenuVoltar.Visible());
  // Calcula exists but stays hidden; the results come from list changes.
  EXPECT_EQ(j.c().Calcula.Caption(), "&Calcula");
  EXPECT_FALSE(j.c().Calcula.Visible());
}

TYPED_TEST(CalculatorFrame, ReopeningAfterChangesGivesTheDefaultsAgain) {
  using J = typename TestFixture::Janela;
  std::vector<std::string> alterados;
  this->template AbreModal<J>([&](J& j) {
    TypeParam::Altera(j);
    alterados = TypeParam::Resultados(j);
    j.c().MenuVoltar.RaiseClick();
  });
  // Guards the test: if Altera had left the defaults in place, the reopen check would prove
  // nothing.
  ASSERT_NE(alterados, TypeParam::Padroes());
  // Messages are counted only after the first session, so messages raised by Altera do not count
  // against the rebuild.
  const size_t mensagens = this->backend.Messages().size();

  std::vector<std::string> reaberta;
  this->template AbreModal<J>([&](J& j) {
    reaberta = TypeParam::Resultados(j);
    j.c().MenuVoltar.RaiseClick();
  });
  EXPECT_EQ(reaberta, TypeParam::Padroes());
  EXPECT_TRUE(this->MensagensDesde(mensagens).empty()) << "no message while building";
}

TYPED_TEST(CalculatorFrame, EveryWayOfClosingTreatsLabel2OfPrincipalAlike) {
  using J = typename TestFixture::Janela;
  const std::vector<std::pair<const char*, std::function<void(J&)>>> jeitos = {
      {"Voltar", [](J& j) { j.c().MenuVoltar.RaiseClick(); }},
      {"close box", [](J& j) { j.CloseByUser(); }},
  };
  for (const auto& [nome, fecha] : jeitos) {
    SCOPED_TRACE(nome);
    // Label2 is shown before each round, so a hide on closing can be seen.
    this->Label2DoPrincipal().SetVisible(true);
    this->template AbreModal<J>([&](J& j) {
      TypeParam::MudaUmaLista(j);
      fecha(j);
    });
    // Both ways of closing unload the window and keep the main window loaded.
    EXPECT_FALSE(ui::FindForm<J>().IsLoaded());
    EXPECT_EQ(this->Label2DoPrincipal().Visible(), !TypeParam::kEscondeLabel2);
    EXPECT_TRUE(this->principal().IsLoaded());
  }
}

TYPED_TEST(CalculatorFrame, VoltarLeavesTheHourglassForTheMainWindow) {
  using J = typename TestFixture::Janela;
  this->template AbreModal<J>([](J& j) { j.c().MenuVoltar.RaiseClick(); });
  // The hourglass set on leaving stays on for the main window.
  EXPECT_EQ(ui::Pointer().kind, PointerKind::Hourglass);
}

TYPED_TEST(CalculatorFrame, MovingOverTheWindowGivesTheArrow) {
  using J = typename TestFixture::Janela;
  J& j = this->template Abre<J>();
  ui::SetPointer(PointerKind::Hourglass);
  // The hourglass is set just before, so only the move handler can bring the arrow back.
  j.Form_MouseMove({});
  EXPECT_EQ(ui::Pointer().kind, PointerKind::Arrow);
}

TYPED_TEST(CalculatorFrame, AListChangeRecomputesAtOnce) {
  using J = typename TestFixture::Janela;
  J& j = this->template Abre<J>();
  // Clears what the opening logged, so only this change's pointer kinds remain.
  this->backend.ClearLogs();
  TypeParam::MudaUmaLista(j);
  EXPECT_NE(TypeParam::Resultados(j), TypeParam::Padroes());
  std::vector<PointerKind> ponteiros;
  for (const auto& p : this->backend.PointerLog()) ponteiros.push_back(p.kind);
  if (TypeParam::kAmpulhetaAoCalcular) {
    EXPECT_EQ(ponteiros, (std::vector{PointerKind::Hourglass, PointerKind::Arrow}));
  } else {
    EXPECT_EQ(ponteiros, (std::vector{PointerKind::Arrow}));
  }
}

TYPED_TEST(CalculatorFrame, IllustrationsAreLoadedAndStretched) {
  using J = typename TestFixture::Janela;
  J& j = this->template Abre<J>();
  const ui::Image& imagem = j.c().Image1;
  ASSERT_NE(imagem.Picture(), nullptr);
  EXPECT_TRUE(imagem.Stretch());
  // A loaded picture of the listed pixel size is stretched into this fixed rectangle.
  EXPECT_EQ(imagem.Geometry(), TypeParam::kImagem) << "stretched into its place";
  EXPECT_EQ(imagem.Picture()->Width(), TypeParam::kPixels[0]);
  EXPECT_EQ(imagem.Picture()->Height(), TypeParam::kPixels[1]);
  EXPECT_TRUE(this->backend.Messages().empty());
}
